// blockside_soak: the game played at random, headless, for a while (app/soak/Soak.h).
//   blockside_soak [--minutes M] [--seed N] [--session-seconds S] [--data-dir DIR]
//                  [--scripts DIR] [--check-memory] [--expect-every-scene]
// Exit status 0 when the run held, 1 when it found a problem, 2 for bad arguments.
#include <cstdlib>
#include <iostream>
#include <random>
#include <string_view>

#include "app/Game.h"
#include "app/soak/Soak.h"
#include "engine/core/ParseNumber.h"

namespace {

template <class T>
bool number(std::string_view text, T& out) {
  return engine::parseNumber(text, out);
}

bool parse(int argc, char** argv, app::SoakOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    const std::string_view value = hasValue ? argv[i + 1] : "";
    if (arg == "--expect-every-scene") options.expectEveryScene = true;
    else if (arg == "--check-memory") options.checkMemory = true;
    else if (!hasValue) return false;
    else if (arg == "--minutes" && number(value, options.minutes) && options.minutes > 0) ++i;
    else if (arg == "--seed" && number(value, options.seed)) ++i;
    else if (arg == "--session-seconds" && number(value, options.sessionSeconds) && options.sessionSeconds > 0) ++i;
    else if (arg == "--data-dir") options.dataDirectory = argv[++i];
    else if (arg == "--scripts") options.scriptsDirectory = argv[++i];
    else return false;
  }
  return true;
}

// A data directory of its own, removed afterwards, unless one is given.
std::filesystem::path freshDataDirectory() {
  return std::filesystem::temp_directory_path() / ("blockside-soak-" + std::to_string(std::random_device{}()));
}

}  // namespace

int main(int argc, char** argv) {
  app::SoakOptions options;
  if (!parse(argc, argv, options)) {
    std::cerr << "usage: blockside_soak [--minutes M] [--seed N] [--session-seconds S] [--data-dir DIR]\n"
                 "                      [--scripts DIR] [--check-memory] [--expect-every-scene]\n";
    return 2;
  }
  const bool ownData = options.dataDirectory.empty();
  if (ownData) options.dataDirectory = freshDataDirectory();
  options.contentDirectory = app::findContentDirectory(argv[0]);
  const app::SoakReport report = app::runSoak(options, std::cout);
  app::printSoakSummary(options, report, std::cout);
  if (ownData) std::filesystem::remove_all(options.dataDirectory);
  return report.problems.empty() ? 0 : 1;
}
