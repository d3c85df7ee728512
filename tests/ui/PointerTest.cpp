// The event system: what a pointer hits, which element a press belongs to, when a button fires,
// and the same for mouse and touch.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/UiFixture.h"

using namespace engine;

namespace {

// At 1920x1080 one canvas unit is one pixel. Panel spans 100..500; its Button 150..350 x
// 150..250 with a Label over it; Cover (300..700 x 200..600) lies over the Panel's corner.
// Hidden (inactive) and Background (not a pointer target) never catch anything; Blocker covers
// everything but is not a target until the game makes it one. The Overlay canvas sorts above
// though it comes first.
const char* const scene = R"json([
  {"name": "Overlay", "components": [{"type": "Canvas", "sortOrder": 1}], "children": [
    {"name": "Badge", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [20, 20], "anchoredPosition": [340, 240]},
      {"type": "Image"}]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Background", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "raycastTarget": false}]},
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [400, 400], "anchoredPosition": [100, 100]},
      {"type": "Image"}],
     "children": [
      {"name": "Button", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 100], "anchoredPosition": [50, 50]},
        {"type": "Image"},
        {"type": "Button", "onClick": ["Log/Recorder.Note(click)"]},
        {"type": "Recorder", "label": "button"}],
       "children": [{"name": "Label", "components": [{"type": "Text", "text": "Go"}]}]},
      {"name": "Hidden", "active": false, "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100]},
        {"type": "Image"}]}]},
    {"name": "Cover", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [400, 400], "anchoredPosition": [300, 200]},
      {"type": "Image"}]},
    {"name": "Blocker", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "raycastTarget": false, "colour": [0, 0, 0, 0]}]},
    {"name": "LeftButton", "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [100, 100]},
      {"type": "Image"},
      {"type": "EventTrigger", "onPointerDown": ["Log/Recorder.Note(down)"], "onPointerUp": ["Log/Recorder.Note(up)"]}]}]},
  {"name": "Log", "components": [{"type": "Recorder", "label": "log"}]}
])json";

class PointerTest : public testing_support::UiFixture {
 protected:
  std::vector<std::string> hitNames(Vec2 at) {
    std::vector<std::string> names;
    for (GameObject* o : ui().raycast(at)) names.push_back(o->name());
    return names;
  }
  Button& button() { return *object("Button").getComponent<Button>(); }
};

TEST_F(PointerTest, RayCastFollowsDrawOrderSkipsInactiveElementsAndHonoursThePointerTargetFlag) {
  open(scene);
  using Names = std::vector<std::string>;
  EXPECT_EQ(hitNames({10, 10}), Names{}) << "the background is not a pointer target";
  EXPECT_EQ(hitNames({160, 160}), (Names{"Label", "Button", "Panel"})) << "children over parents; Hidden is inactive";
  EXPECT_EQ(hitNames({320, 220}), (Names{"Cover", "Label", "Button", "Panel"})) << "a later sibling covers an earlier one";
  EXPECT_EQ(hitNames({345, 245}), (Names{"Badge", "Cover", "Label", "Button", "Panel"})) << "the higher canvas first";
  EXPECT_EQ(hitNames({500, 120}), Names{}) << "rectangles are half-open: the panel ends before x = 500";

  object("Panel").getComponent<UiImage>()->setEnabled(false);
  EXPECT_EQ(hitNames({160, 160}), (Names{"Label", "Button"})) << "a disabled image is not hit";

  // The game makes a full-screen image a pointer target: from then on it takes every press.
  object("Blocker").getComponent<UiImage>()->raycastTarget = true;
  EXPECT_EQ(hitNames({160, 160}).front(), "Blocker");
  click({160, 160});
  EXPECT_EQ(logged("log:click"), 0);
  EXPECT_EQ(logged("button:pointerDown"), 0);
}

TEST_F(PointerTest, AButtonFiresWhenThePointerComesUpOverItOnly) {
  open(scene);
  input().mouseMove({160, 160});  // on the label: the press belongs to the button beneath
  input().mouseButtonEvent(0, true);
  frame();
  EXPECT_TRUE(button().isPressed());
  EXPECT_EQ(logged("button:pointerDown"), 1) << "pointer-down reaches the components on the element";
  EXPECT_EQ(logged("log:click"), 0) << "nothing fires on the way down";
  input().mouseButtonEvent(0, false);
  frame();
  EXPECT_EQ(logged("log:click"), 1);
  EXPECT_FALSE(button().isPressed());

  // Down on the button, up elsewhere: no press.
  input().mouseButtonEvent(0, true);
  frame();
  input().mouseMove({900, 900});
  input().mouseButtonEvent(0, false);
  frame();
  EXPECT_EQ(logged("log:click"), 1);

  // Down elsewhere, up on the button: no press either.
  input().mouseButtonEvent(0, true);
  frame();
  input().mouseMove({200, 200});
  input().mouseButtonEvent(0, false);
  frame();
  EXPECT_EQ(logged("log:click"), 1);
  EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(PointerTest, AButtonThatIsNotInteractableDoesNotFire) {
  open(scene);
  button().setInteractable(false);
  press("Button");
  EXPECT_EQ(logged("log:click"), 0);
  EXPECT_EQ(logged("button:pointerDown"), 1) << "other components on it still see the pointer go down";

  // Switched off while held: the release does not fire either.
  button().setInteractable(true);
  input().mouseMove(*ui().pressPoint("Button"));
  input().mouseButtonEvent(0, true);
  frame();
  button().setInteractable(false);
  input().mouseButtonEvent(0, false);
  frame();
  EXPECT_EQ(logged("log:click"), 0);

  button().setInteractable(true);
  press("Button");
  EXPECT_EQ(logged("log:click"), 1);
}

TEST_F(PointerTest, PointerDownAndUpReachAnEventTriggerWhereverThePointerIsReleased) {
  open(scene);
  input().mouseMove({50, 1030});
  input().mouseButtonEvent(0, true);
  frames(3);
  EXPECT_EQ(logged("log:down"), 1) << "once, not every frame it is held";
  input().mouseMove({900, 500});
  input().mouseButtonEvent(0, false);
  frame();
  EXPECT_EQ(logged("log:up"), 1);
}

TEST_F(PointerTest, OnPhonesTouchesPressAndTheMouseDoesNot) {
  open(scene, PlatformKind::phone);
  click({160, 160});
  EXPECT_EQ(logged("log:click"), 0) << "the mouse would double every tap";

  input().touchEvent(3, TouchPhase::began, {160, 160});
  frame();
  input().touchEvent(3, TouchPhase::ended, {160, 160});
  frame();
  EXPECT_EQ(logged("log:click"), 1);

  // Two fingers at once: holding the move button does not stop a tap on the other button.
  input().touchEvent(1, TouchPhase::began, {50, 1030});
  frame();
  input().touchEvent(2, TouchPhase::began, {160, 160});
  frame();
  input().touchEvent(2, TouchPhase::ended, {160, 160});
  frame();
  EXPECT_EQ(logged("log:click"), 2);
  EXPECT_EQ(logged("log:up"), 0);
  input().touchEvent(1, TouchPhase::ended, {50, 1030});
  frame();
  EXPECT_EQ(logged("log:down"), 1);
  EXPECT_EQ(logged("log:up"), 1);
}

TEST_F(PointerTest, ABindingThatCannotBeCalledIsLoggedNamingTheButton) {
  open(scene);
  button().onClick.clear();
  Binding broken;
  ASSERT_EQ(Binding::parse("Nobody/Recorder.Note(x)", broken), "");
  button().onClick.push_back(broken);
  press("Button");
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_NE(errors()[0].find("Button"), std::string::npos) << errors()[0];
  EXPECT_NE(errors()[0].find("Nobody"), std::string::npos) << errors()[0];
}

}  // namespace

// On a 960x540 screen one canvas unit is half a pixel. The window, 2400 x 1000 units, is too wide
// for the canvas (1920 less a margin of 60 each side): it fits at three quarters, about its
// centre, and its close button in the top-right corner comes with it.
const char* const fittedWindow = R"json([
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Window", "components": [
      {"type": "RectTransform", "sizeDelta": [2400, 1000], "fitInParent": true, "fitMargin": [60, 40]},
      {"type": "Image"}],
     "children": [
      {"name": "Close", "components": [
        {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [100, 100]},
        {"type": "Image"},
        {"type": "Button", "onClick": ["Log/Recorder.Note(close)"]}]}]}]},
  {"name": "Log", "components": [{"type": "Recorder", "label": "log"}]}
])json";

TEST_F(PointerTest, AWindowFittedToTheScreenIsPressedWhereItIsDrawn) {
  open(fittedWindow, PlatformKind::desktop, 960, 540);
  EXPECT_EQ(*ui().screenRect(object("Window")), (UiRect{{30, 82.5f}, {930, 457.5f}}));
  const UiRect close = *ui().screenRect(object("Close"));
  EXPECT_EQ(close, (UiRect{{892.5f, 82.5f}, {930, 120}}));
  click(close.centre());
  EXPECT_EQ(logged("log:close"), 1);

  // Popping open by its own scale, it grows toward its fitted size, not past it.
  object("Window").transform().setLocalScale({0.5f, 0.5f, 1});
  frame();
  EXPECT_EQ(*ui().screenRect(object("Window")), (UiRect{{255, 176.25f}, {705, 363.75f}}));
}
