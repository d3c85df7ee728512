// The name field: focus by pressing it, UTF-8 typing, Backspace, the character limit, and the
// label the game reads the name from.
#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/UiFixture.h"

using namespace engine;

namespace {

// The limit of 5 is what the character limit test counts against, and the other tests keep their
// text within it. Elsewhere is an image without an input field, there so that a press can land on
// something other than the field.
const char* const scene = R"json([
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "UI_InputField_Name", "components": [
      {"type": "RectTransform", "sizeDelta": [600, 100]},
      {"type": "Image"},
      {"type": "InputField", "characterLimit": 5, "placeholder": "Canvas/UI_InputField_Name/Placeholder"}],
     "children": [
      {"name": "Placeholder", "components": [{"type": "Text", "text": "Enter a name"}]},
      {"name": "Text_NameInput", "components": [{"type": "Text"}]}]},
    {"name": "Elsewhere", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100]},
      {"type": "Image"}]}]}
])json";

class InputFieldTest : public testing_support::UiFixture {
 protected:
  InputField& field() { return *object("UI_InputField_Name").getComponent<InputField>(); }
  std::string label() { return object("Text_NameInput").getComponent<Text>()->text(); }
  bool placeholderShown() { return object("Placeholder").getComponent<Text>()->enabled(); }
  // Queues the text as one event and runs the frame in which the field takes it.
  void type(const std::string& text) {
    input().textEvent(text);
    frame();
  }
  // Press and release get a frame each, because a second press of a key within one frame counts
  // only in the next. Calls in a row therefore erase one character each.
  void backspace() {
    input().keyEvent(Key::Backspace, true);
    frame();
    input().keyEvent(Key::Backspace, false);
    frame();
  }
};

TEST_F(InputFieldTest, TypingGoesToThePressedFieldAndShowsInItsLabel) {
  open(scene);
  // This text is dropped, not held back for later: after the press below, the field holds only
  // what was typed since.
  type("Ann");
  EXPECT_EQ(label(), "") << "nothing is focused yet";
  press("UI_InputField_Name");
  EXPECT_TRUE(field().isFocused());
  EXPECT_TRUE(object("Text_NameInput").getComponent<Text>()->caret());
  // With the next call this makes four characters in seven bytes, so it would already overrun the
  // limit of 5 if bytes were counted.
  type("Zo\u00eb");
  type("\u65e5");
  EXPECT_EQ(field().text(), "Zo\u00eb\u65e5");
  EXPECT_EQ(label(), "Zo\u00eb\u65e5") << "the label the game reads, not the placeholder";
  EXPECT_FALSE(placeholderShown());

  press("Elsewhere");
  EXPECT_FALSE(field().isFocused()) << "a press elsewhere ends the editing";
  type("x");
  EXPECT_EQ(label(), "Zo\u00eb\u65e5");
}

TEST_F(InputFieldTest, BackspaceRemovesOneWholeCharacter) {
  open(scene);
  press("UI_InputField_Name");
  type("a\u00eb\U0001F600");
  backspace();
  EXPECT_EQ(label(), "a\u00eb") << "the four bytes of the emoji go together";
  backspace();
  EXPECT_EQ(label(), "a");
  // The first of these two removes the last letter. The second meets an empty field, which must
  // stay empty.
  backspace();
  backspace();
  EXPECT_EQ(label(), "");
  EXPECT_TRUE(placeholderShown());
}

// A slow frame gathers several edits: each Backspace and each of its repeats erases one
// character, in its place among the letters typed around it. Typed text itself never erases.
TEST_F(InputFieldTest, EditsGatheredInOneFrameAreAllAppliedInTheirOrder) {
  struct Case {
    const char* name;
    void (*feed)(engine::Input&);
    const char* label;
  };
  const Case cases[] = {
      {"a press between letters",
       [](engine::Input& in) {
         in.textEvent("ab");
         in.keyEvent(Key::Backspace, true);
         in.keyEvent(Key::Backspace, false);
         in.textEvent("c");
       },
       "ac"},
      {"a press and its repeats",
       [](engine::Input& in) {
         in.textEvent("abcd");
         // One press and two repeats erase three of the four letters, leaving the a.
         in.keyEvent(Key::Backspace, true);
         in.keyRepeatEvent(Key::Backspace);
         in.keyRepeatEvent(Key::Backspace);
         in.keyEvent(Key::Backspace, false);
       },
       "a"},
      {"two presses", [](engine::Input& in) {
         in.textEvent("abc");
         // Down, up, down, up in a single frame. The second press is counted in the following
         // frame, so c goes first and b after it.
         for (bool down : {true, false, true, false}) in.keyEvent(Key::Backspace, down);
       }, "a"},
      {"repeats of another key", [](engine::Input& in) {
         in.textEvent("ab");
         in.keyRepeatEvent(Key::A);
       }, "ab"},
      {"an erase inside typed text", [](engine::Input& in) { in.textEvent("ab\bc"); }, "abc"},
  };
  open(scene);
  press("UI_InputField_Name");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.feed(input());
    frame();
    frame();  // a second press of a key within a frame counts in the next
    EXPECT_EQ(label(), c.label);
    // No case leaves more than three letters, so eight repeats empty the field for the next case,
    // which shares the scene. The surplus ones also show that erasing from an empty field does no
    // harm.
    for (int i = 0; i < 8; ++i) input().keyRepeatEvent(Key::Backspace);
    frame();
    ASSERT_EQ(label(), "");
  }
}

TEST_F(InputFieldTest, TheCharacterLimitCountsCharactersNotBytes) {
  open(scene);
  press("UI_InputField_Name");
  type("\u65e5\u672c\u8a9e\u306e\u540d\u524d");  // six characters, eighteen bytes
  EXPECT_EQ(label(), "\u65e5\u672c\u8a9e\u306e\u540d");
  type("z");
  EXPECT_EQ(label(), "\u65e5\u672c\u8a9e\u306e\u540d") << "a full field takes nothing more";
  backspace();
  // Four characters remain after the Backspace, so the first z fits and the second is dropped.
  type("zz");
  EXPECT_EQ(label(), "\u65e5\u672c\u8a9e\u306ez");
}

TEST_F(InputFieldTest, ControlCharactersAndBrokenBytesAreNotTyped) {
  open(scene);
  press("UI_InputField_Name");
  // The tab and the newline are dropped as control characters. The byte ff never occurs in UTF-8,
  // and c3 opens a two-byte character whose second byte never comes.
  type("a\tb\n\xff\xc3");
  EXPECT_EQ(label(), "ab");
  input().keyEvent(Key::Return, true);
  frame();
  EXPECT_FALSE(field().isFocused()) << "Return ends the editing";
}

}  // namespace
