// Names typed on any keyboard must pass, and nothing a conforming UTF-8 decoder would
// refuse may reach the save file.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/save/Utf8.h"

namespace game {
namespace {

struct Utf8Case {
  const char* label;
  std::string text;
  // Byte offset where the first bad sequence starts, or nullopt when the whole text is well
  // formed.
  std::optional<std::size_t> firstBad;
};

// The offset expected is that of the sequence's first byte, not of the byte that breaks it: in
// "\xe2\x82z" the z at 2 cuts the sequence short, yet the answer is 0.
TEST(Utf8, FindsTheFirstIllFormedSequence) {
  // The control row passes its length of 4, since a string built from the bare literal would end
  // at the NUL.
  const Utf8Case cases[] = {
      {"empty", "", std::nullopt},
      {"ASCII with controls", std::string("a\0b\x7f", 4), std::nullopt},
      {"two, three and four bytes", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", std::nullopt},
      {"edges of the ranges",
       "\xc2\x80\xdf\xbf\xe0\xa0\x80\xed\x9f\xbf\xee\x80\x80\xf0\x90\x80\x80\xf4\x8f\xbf\xbf", std::nullopt},
      {"stray continuation", "ab\x80", 2},
      {"overlong two bytes", "a\xc0\xaf", 1},
      {"overlong three bytes", "\xe0\x80\xaf", 0},
      {"overlong four bytes", "\xf0\x80\x80\xaf", 0},
      {"surrogate", "x\xed\xa0\x80", 1},
      {"above U+10FFFF", "\xf4\x90\x80\x80", 0},
      {"lead byte F5", "\xf5\x80\x80\x80", 0},
      {"sequence cut by the end", "ok\xe2\x82", 2},
      {"sequence cut by ASCII", "\xe2\x82z", 0},
      {"continuation missing in the middle", "\xf0\x9f\x41\x80", 0},
  };
  for (const Utf8Case& c : cases) {
    EXPECT_EQ(findInvalidUtf8(c.text), c.firstBad) << c.label;
  }
}

}  // namespace
}  // namespace game
