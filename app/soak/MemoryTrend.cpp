#include "app/soak/MemoryTrend.h"

#include <cmath>
#include <cstdio>

namespace app {
namespace {

struct Line {
  double slope = 0;  // KiB a minute
  double mean = 0;   // KiB, over the samples fitted
  double squaredError = 0;
};

// Least squares through samples [from, to).
Line fit(const std::vector<MemorySample>& samples, std::size_t from, std::size_t to) {
  Line line;
  if (to <= from) return line;
  const double n = static_cast<double>(to - from);
  double meanX = 0;
  for (std::size_t i = from; i < to; ++i) {
    meanX += samples[i].minute / n;
    line.mean += static_cast<double>(samples[i].residentKiB) / n;
  }
  double covariance = 0, variance = 0;
  for (std::size_t i = from; i < to; ++i) {
    const double dx = samples[i].minute - meanX;
    covariance += dx * (static_cast<double>(samples[i].residentKiB) - line.mean);
    variance += dx * dx;
  }
  line.slope = variance > 0 ? covariance / variance : 0;
  for (std::size_t i = from; i < to; ++i) {
    const double predicted = line.mean + line.slope * (samples[i].minute - meanX);
    const double off = static_cast<double>(samples[i].residentKiB) - predicted;
    line.squaredError += off * off;
  }
  return line;
}

// The first sample of the part after the warm-up: the break whose two lines fit best, leaving
// at least half the run (and minMemorySamples) after it. A run with no warm-up breaks anywhere,
// which changes nothing: its rest is as level as the whole.
std::size_t levelStart(const std::vector<MemorySample>& samples) {
  const double halfway = (samples.front().minute + samples.back().minute) / 2;
  std::size_t best = 0;
  double bestError = INFINITY;
  for (std::size_t at = 0; at + minMemorySamples <= samples.size() && samples[at].minute <= halfway; ++at) {
    const double error = fit(samples, 0, at).squaredError + fit(samples, at, samples.size()).squaredError;
    if (error < bestError) {
      bestError = error;
      best = at;
    }
  }
  return best;
}

std::string percent(double share) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f%%", 100 * share);
  return text;
}

}  // namespace

std::optional<MemoryTrend> judgeMemory(const std::vector<MemorySample>& samples, double allowedGrowth) {
  if (samples.size() < minMemorySamples) return std::nullopt;
  const std::size_t from = levelStart(samples);
  const Line rest = fit(samples, from, samples.size());
  const double runLength = samples.back().minute - samples.front().minute;
  MemoryTrend trend;
  trend.levelFromMinute = samples[from].minute;
  trend.growth = rest.mean > 0 ? rest.slope * runLength / rest.mean : 0;
  trend.flat = trend.growth <= allowedGrowth;
  trend.summary = std::string(trend.flat ? "level" : "still growing") + " after a warm-up to minute " +
                  std::to_string(static_cast<int>(trend.levelFromMinute)) + ": from there its trend rises " +
                  percent(trend.growth) + " over the run (at most " + percent(allowedGrowth) + " allowed)";
  return trend;
}

}  // namespace app
