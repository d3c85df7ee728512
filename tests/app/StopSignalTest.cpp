// SIGTERM and SIGINT to the real binary running a script: it stops after the frame it is in,
// writes the dump, names the line it stopped at and exits with 1, as a script that did not run
// to its end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "support/GameProcess.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_support::GameProcess;
using testing_support::TempDir;
using ::testing::ContainsRegex;

// The dump written whole (not merely the file made), so that the script is past that line.
bool wholeDumpAppears(GameProcess& game, const fs::path& file) {
  const auto until = std::chrono::steady_clock::now() + 60s;
  while (game.running() && std::chrono::steady_clock::now() < until) {
    std::ifstream in(file);
    if (in && nlohmann::json::parse(in, nullptr, false).is_object()) return true;
    std::this_thread::sleep_for(2ms);
  }
  return false;
}

struct Stopped {
  int signal = 0;
  const char* name = "";
  TempDir dir;
  std::unique_ptr<GameProcess> game;
};

TEST(StopSignalTest, AScriptRunStopsCleanlyWithItsDumpOnSigtermAndSigint) {
  SKIP_WITHOUT_SUBPROCESSES();
  std::vector<std::unique_ptr<Stopped>> runs;
  for (auto [signal, name] : {std::pair{SIGTERM, "SIGTERM"}, std::pair{SIGINT, "SIGINT"}}) {
    auto run = std::make_unique<Stopped>();
    run->signal = signal;
    run->name = name;
    const fs::path started = run->dir.path() / "started.json";
    // A million frames take the sanitized game minutes: the signal comes long before the end,
    // as soon as the dump of line 2 is whole: while line 2 is still finishing on a loaded
    // machine, or in line 3 or 4.
    const fs::path script =
        run->dir.write("long.txt", "frames 2\ndump " + started.string() + "\nframes 30\nframes 1000000\nframes 1\n");
    run->game = std::make_unique<GameProcess>(
        std::vector<std::string>{"--headless", "--data-dir", (run->dir.path() / "data").string(), "--script",
                                 script.string(), "--dump", (run->dir.path() / "end.json").string()},
        run->dir.path() / "output.txt");
    runs.push_back(std::move(run));
  }
  for (auto& run : runs) {
    ASSERT_TRUE(wholeDumpAppears(*run->game, run->dir.path() / "started.json")) << run->game->output();
    run->game->signal(run->signal);
  }
  for (auto& run : runs) {
    SCOPED_TRACE(run->name);
    ASSERT_TRUE(run->game->waitFor(30s)) << "still running after the signal";
    EXPECT_EQ(run->game->exitStatus(), 1) << (run->game->killedBy(run->signal) ? "killed by the signal" : run->game->output());
    EXPECT_THAT(run->game->output(), ContainsRegex(std::string("long.txt: stopped by ") + run->name + " at line [234]\n"));
    std::ifstream end(run->dir.path() / "end.json");
    const auto dump = nlohmann::json::parse(end, nullptr, false);
    ASSERT_TRUE(dump.is_object()) << "the dump is written";
    EXPECT_GE(dump["frame"].get<int>(), 2);
    EXPECT_LT(dump["frame"].get<int>(), 1000002) << "the run stopped before its end";
  }
}

}  // namespace
