// How much memory this process holds, as the system counts it.
#pragma once
#include <optional>

namespace engine {

struct ProcessMemory {
  long residentKiB = 0;      // resident now
  long peakResidentKiB = 0;  // the most resident at any time so far
};

// Nothing where the system does not say (it is read from /proc/self/status).
std::optional<ProcessMemory> processMemory();

}  // namespace engine
