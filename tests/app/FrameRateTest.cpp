// The window's frame rate as benchmarks read it from the dump.
#include <gtest/gtest.h>

#include "engine/platform/FrameRate.h"

namespace {

TEST(FrameRateTest, CountsOnlyTheLatestFramesAgainstTheWallClock) {
  struct Case {
    const char* name;
    int slowFrames;  // of a second each, first
    int fastFrames;  // of 10 ms each, after
    size_t frames;
    double perSecond;
  };
  const Case cases[] = {
      {"a few fast frames", 0, 10, 10, 100},
      {"slow and fast within the window", 100, 500, 600, 600 / (100 + 5.0)},
      {"the slow ones left the window", 100, 600, 600, 100},
      {"long after", 3, 5000, 600, 100},
  };
  for (const Case& c : cases) {
    engine::FrameRate rate;
    for (int i = 0; i < c.slowFrames; ++i) rate.record(1);
    for (int i = 0; i < c.fastFrames; ++i) rate.record(0.01);
    EXPECT_EQ(rate.frames(), c.frames) << c.name;
    ASSERT_TRUE(rate.framesPerSecond()) << c.name;
    EXPECT_NEAR(*rate.framesPerSecond(), c.perSecond, 1e-6 * c.perSecond) << c.name;
  }
  EXPECT_FALSE(engine::FrameRate().framesPerSecond()) << "nothing shown yet";
}

}  // namespace
