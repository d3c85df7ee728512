// Names typed on any keyboard must pass, and nothing a conforming UTF-8 decoder would
// refuse may reach the save file; the UI reads the same text the same way.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

struct Utf8Case {
  const char* label;
  std::string text;
  std::optional<std::size_t> firstBad;
};

TEST(Utf8, FindsTheFirstIllFormedSequence) {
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

// Decoding agrees with the validator: an ill-formed sequence is one U+FFFD per maximal part
// (so a cut sequence does not swallow the character after it), and a text the validator passes
// decodes without one.
TEST(Utf8, DecodingReplacesEachIllFormedPartOnce) {
  struct Case {
    std::string text;
    std::u32string decoded;
  } cases[] = {
      {"Zo\xc3\xab \xe6\x97\xa5\xf0\x9f\x98\x80", U"Zo\u00eb \u65e5\U0001F600"},
      {"a\xff", U"a\uFFFD"},
      {"\xe2\x82z", U"\uFFFDz"},
      {"\xe0\x80\xaf", U"\uFFFD\uFFFD\uFFFD"},
      {"x\xed\xa0\x80y", U"x\uFFFD\uFFFD\uFFFDy"},
      {"\xf4\x8f\xbf\xbf", U"\U0010FFFF"},
  };
  for (const Case& c : cases) {
    const std::vector<char32_t> decoded = decodeUtf8(c.text);
    EXPECT_EQ(std::u32string(decoded.begin(), decoded.end()), c.decoded) << c.text;
    const bool replaced = c.decoded.find(U'\uFFFD') != std::u32string::npos;
    EXPECT_EQ(findInvalidUtf8(c.text).has_value(), replaced) << c.text;
  }
  EXPECT_EQ(codePointCount("Zo\u00eb\U0001F600"), 4u);
}

}  // namespace
}  // namespace engine
