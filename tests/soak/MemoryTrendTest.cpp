// The soak's judgement of memory on made-up runs: a warm-up of any length followed by a level
// stretch passes, however far the warm-up climbed; memory that keeps growing fails, slowly or
// after a warm-up; and noise about a level does not read as growth.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "app/soak/MemoryTrend.h"

namespace {

using app::judgeMemory;
using app::MemorySample;

constexpr double allowed = 0.05;

// A sample each minute from 0 to `minutes`, resident KiB as `kib(minute)` plus noise of up to
// `noise` KiB either way.
std::vector<MemorySample> run(int minutes, const std::function<double(double)>& kib, double noise = 0) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> jitter(-noise, noise);
  std::vector<MemorySample> samples;
  double peak = 0;
  for (int m = 0; m <= minutes; ++m) {
    const double resident = kib(m) + (noise > 0 ? jitter(random) : 0);
    peak = std::max(peak, resident);
    samples.push_back({static_cast<double>(m), std::lround(resident), std::lround(peak)});
  }
  return samples;
}

// Climbs by `rise` KiB until `until`, easing in, then stays.
std::function<double(double)> warmUp(double base, double rise, double until) {
  return [=](double m) { return base + rise * (1 - std::pow(1 - std::min(m, until) / until, 2)); };
}

struct Case {
  const char* label;
  std::vector<MemorySample> samples;
  bool flat;
};

TEST(MemoryTrendTest, AWarmUpThenALevelPassesAndSteadyGrowthFails) {
  const Case cases[] = {
      // The long release run: 10% over minute 5 by minute 31, then level.
      {"a half-hour warm-up, then level for 240 minutes", run(240, warmUp(400'000, 42'000, 31), 1'500), true},
      {"a warm-up to the middle of a short run, then level", run(30, warmUp(160'000, 20'000, 14), 300), true},
      {"level from the start, with noise", run(60, [](double) { return 300'000.0; }, 6'000), true},
      {"growth of 0.05% a minute over 240 minutes", run(240, [](double m) { return 400'000 * (1 + 0.0005 * m); }), false},
      {"a warm-up, then growth of 0.03% a minute",
       run(240, [](double m) { return warmUp(400'000, 40'000, 31)(m) * (1 + 0.0003 * m); }, 1'500), false},
      {"a warm-up that never ends within the run", run(60, warmUp(160'000, 60'000, 59)), false},
  };
  for (const Case& c : cases) {
    const auto trend = judgeMemory(c.samples, allowed);
    ASSERT_TRUE(trend) << c.label;
    EXPECT_EQ(trend->flat, c.flat) << c.label << ": " << trend->summary;
  }
}

TEST(MemoryTrendTest, TheLevelIsFoundWhereTheWarmUpEnds) {
  const auto trend = judgeMemory(run(240, warmUp(400'000, 42'000, 31), 1'500), allowed);
  ASSERT_TRUE(trend && trend->flat) << (trend ? trend->summary : "no judgement");
  EXPECT_GT(trend->levelFromMinute, 5) << "the warm-up is not taken for the level";
  EXPECT_LT(trend->levelFromMinute, 45) << trend->summary;
  EXPECT_LT(std::abs(trend->growth), allowed);
}

TEST(MemoryTrendTest, TooFewSamplesAreNotJudged) {
  EXPECT_FALSE(judgeMemory(run(2, [](double) { return 1000.0; }), allowed));
  EXPECT_TRUE(judgeMemory(run(3, [](double) { return 1000.0; }), allowed));
}

}  // namespace
