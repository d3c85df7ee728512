// A number is the whole text, spelled as std::from_chars spells it, on every build: the web
// build's floats take another road (strtod) to the same answers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/ParseNumber.h"

namespace {

// Folds the success flag and the output parameter into one value, so a refused text compares equal
// to nullopt.
template <class T>
std::optional<T> parsed(const std::string& text) {
  T value{};
  if (!engine::parseNumber(text, value)) return std::nullopt;
  return value;
}

TEST(ParseNumber, FloatsAreTheWholeTextOrNothing) {
  // Leading spaces, a plus sign and hexadecimal are spellings strtod would take by itself, so they
  // must be refused explicitly there. 1e999 is refused as out of range, not turned into infinity.
  const struct {
    const char* text;
    std::optional<float> expected;
  } cases[] = {
      {"1.5", 1.5f},     {"-0.25", -0.25f},   {"3", 3.0f},         {"1e3", 1000.0f},  {".5", 0.5f},
      {"", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt}, {"+1", std::nullopt},
      {"0x10", std::nullopt}, {"1.5x", std::nullopt}, {"abc", std::nullopt}, {"1e999", std::nullopt},
      {"-", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parsed<float>(c.text), c.expected);
  }
  EXPECT_TRUE(std::isinf(*parsed<float>("inf")));
  // NaN is unequal even to itself, so it can't sit in the table above.
  EXPECT_TRUE(std::isnan(*parsed<double>("nan")));
  EXPECT_EQ(parsed<double>("0.1"), 0.1);
}

TEST(ParseNumber, IntegersFitTheirTypeAndLeaveTheOutputAloneOtherwise) {
  EXPECT_EQ(parsed<int>("-42"), -42);
  EXPECT_EQ(parsed<std::uint64_t>("18446744073709551615"), UINT64_MAX);
  // One more than the largest 32-bit int.
  EXPECT_EQ(parsed<int>("2147483648"), std::nullopt);
  // Must be refused, not wrapped round to the largest unsigned value.
  EXPECT_EQ(parsed<std::uint64_t>("-1"), std::nullopt);
  EXPECT_EQ(parsed<int>("1.5"), std::nullopt);
  int untouched = 7;
  EXPECT_FALSE(engine::parseNumber("x", untouched));
  EXPECT_EQ(untouched, 7);
}

}  // namespace
