// The UTF-8 rules of the text field: what typing accepts, and Backspace taking a whole character.
#include <gtest/gtest.h>

#include "engine/ui/TypedText.h"

using namespace engine;

namespace {

TEST(Utf8, BackspaceRemovesOneWholeCodePoint) {
  struct Case {
    std::string before, after;
  } cases[] = {
      {"Ann", "An"},
      {"Zo\u00eb", "Zo"},                   // 2 bytes
      {"\u65e5\u672c", "\u65e5"},           // 3 bytes each
      {"A\U0001F600", "A"},                 // 4 bytes
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string text = c.before;
    EXPECT_EQ(popCodePoint(text), !c.before.empty());
    EXPECT_EQ(text, c.after) << c.before;
  }
}

TEST(Utf8, TypedTextKeepsCharactersAndDropsControlsAndMalformedBytes) {
  struct Case {
    std::string typed, kept;
  } cases[] = {
      {"Zo\u00eb \u65e5\U0001F600", "Zo\u00eb \u65e5\U0001F600"},
      {"a\nb\tc\x7f", "abc"},
      {"x\xff" "y", "xy"},               // a byte that never starts a sequence
      {"x\xe6\x97" "y", "xy"},           // a sequence cut short
      {"x\xc0\xaf" "y", "xy"},           // an overlong '/'
      {"x\xed\xa0\x80" "y", "xy"},       // a UTF-16 surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(filterTyped(c.typed), c.kept);
}

}  // namespace
