/*
 * Picks the resident and peak memory figures out of Linux's /proc/self/status, and gives both or
 * nothing.
 */
#include "engine/platform/ProcessMemory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace engine {

// Lines such as "VmRSS:     123456 kB".
std::optional<ProcessMemory> processMemory() {
  std::ifstream status("/proc/self/status");
  if (!status) return std::nullopt;
  ProcessMemory memory;
  bool resident = false, peak = false;
  for (std::string line; std::getline(status, line);) {
    std::istringstream fields(line);
    std::string key;
    long kib = 0;
    // A line whose second field is no number, such as a "Name:" line with a program's name, is
    // skipped here.
    if (!(fields >> key >> kib)) continue;
    if (key == "VmRSS:") resident = (memory.residentKiB = kib, true);
    else if (key == "VmHWM:") peak = (memory.peakResidentKiB = kib, true);
  }
  if (!resident || !peak) return std::nullopt;
  return memory;
}

}  // namespace engine
