#pragma once
// Whether a soak's memory stayed flat, judged on the samples themselves. A healthy game grows
// for a while as its caches fill and the allocator settles, for as long as that takes (half an
// hour in the long runs), then stays level; a leak keeps growing. So the judgement first finds
// where growth levelled off: the break that best splits the run into a warm-up and the rest,
// each a straight line (least squares), the rest being at least half the run. Then it judges the
// rest alone: its line, carried over the whole run's length, may rise no more than the
// allowance.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct MemorySample {
  double minute;
  long residentKiB, peakResidentKiB;
};

struct MemoryTrend {
  bool flat = false;
  // Where the warm-up ended: the judged part of the run begins here.
  double levelFromMinute = 0;
  // The judged part's line: its rise over the whole run, as a share of its level (0.02: 2%).
  double growth = 0;
  std::string summary;  // one line for the soak's report
};

// The fewest samples the judged part has: with fewer in the whole run, nothing is judged.
inline constexpr std::size_t minMemorySamples = 4;

// Judges the resident memory; nothing when the run has too few samples to tell.
std::optional<MemoryTrend> judgeMemory(const std::vector<MemorySample>& samples, double allowedGrowth);

}  // namespace app
