#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/soak/MemoryTrend.h"

namespace app {

struct SoakOptions {
  double minutes = 2;  // of game time, over all sessions
  std::uint64_t seed = 1;
  // Each session starts the game afresh, on the next platform of editor, phone, desktop, web,
  // with house ads every other time; the data directory (and so the save) carries over.
  double sessionSeconds = 120;
  std::filesystem::path contentDirectory;
  std::filesystem::path dataDirectory;
  // Where each session's script is written ("session-N.txt"), to replay what it did.
  std::optional<std::filesystem::path> scriptsDirectory;
  // Memory must stay flat once warmed up (MemoryTrend.h): its trend over the level part of the
  // run may rise at most 5% over the run.
  bool checkMemory = false;
  // Every scene of the build must have been reached.
  bool expectEveryScene = false;
};

struct SoakReport {
  std::uint64_t frames = 0;
  int sessions = 0;
  int sceneSwitches = 0;
  std::vector<std::string> buildScenes;
  std::set<std::string> scenesVisited;
  size_t elementsKnown = 0;  // the elements the content names
  std::set<std::string> elementsPressed;
  std::vector<MemorySample> memory;  // at the start and after each game minute
  std::vector<std::string> problems;  // empty when the run held
};

// Plays the game at random for the options' time and reports what it did and what went wrong:
// a script line that failed, an error in the game's log, a state outside the game's bounds,
// an exception, memory that grew, a scene never reached. Faults the sanitizers catch end the
// process. Progress lines go to `out`.
SoakReport runSoak(const SoakOptions& options, std::ostream& out);

// The last lines of a run: frames, sessions, scene switches, memory at the start and the end.
void printSoakSummary(const SoakOptions& options, const SoakReport& report, std::ostream& out);

}  // namespace app
