// The real binary and the files it meets: a second game on a data folder another game holds,
// and data files, scripts and content that are not regular files or are absurdly large (a FIFO,
// a sparse file of 32 GiB), which must neither hang the game nor be read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_support::GameProcess;
using testing_support::TempDir;

// Far longer than any of these runs takes, even under the sanitizers.
constexpr auto runLimit = 60s;

std::vector<std::string> headless(const fs::path& data, const fs::path& script) {
  return {"--headless", "--data-dir", data.string(), "--script", script.string()};
}

TEST(DataFolderTest, ASecondGameOnAFolderAnotherGameHoldsSaysSoAndExitsWithTwo) {
  SKIP_WITHOUT_SUBPROCESSES();
  TempDir dir;
  const fs::path data = dir.path() / "data", started = dir.path() / "started.json";
  const fs::path playing = dir.write("playing.txt", "frames 2\ndump " + started.string() + "\nframes 1000000\n");
  const fs::path brief = dir.write("brief.txt", "frames 1\n");
  GameProcess first(headless(data, playing), dir.path() / "first.txt");
  ASSERT_TRUE(testing_support::waitForFile(first, started, runLimit)) << first.output();

  GameProcess second(headless(data, brief), dir.path() / "second.txt");
  ASSERT_TRUE(second.waitFor(runLimit));
  EXPECT_EQ(second.exitStatus(), 2) << second.output();
  EXPECT_NE(second.output().find("Blockside is already running with the data folder " + data.string() + "\n"),
            std::string::npos)
      << second.output();
  EXPECT_TRUE(first.running()) << "the first game plays on";

  first.kill();
  GameProcess third(headless(data, brief), dir.path() / "third.txt");
  ASSERT_TRUE(third.waitFor(runLimit));
  EXPECT_EQ(third.exitStatus(), 0) << "the folder is free once the first game has gone: " << third.output();
}

struct OddFile {
  const char* label;
  // Where the odd file goes, given the run's data and content folders; the script runs last.
  std::function<fs::path(const fs::path& data, const fs::path& content, const fs::path& script)> where;
  const char* script;
  int status;
  const char* says;  // in the output, with the reason
};

// An odd file of each kind at each place the game reads, all run at once.
TEST(DataFolderTest, FilesThatAreNotRegularOrAreHugeAreRefusedAtOnceWithTheirName) {
  SKIP_WITHOUT_SUBPROCESSES();
  const auto inData = [](const char* name) {
    return [name](const fs::path& data, const fs::path&, const fs::path&) { return data / name; };
  };
  const OddFile places[] = {
      {"consent record", inData("adsConsent.json"), "frames 2\nexpect /ads/consent null\n", 0, "adsConsent.json"},
      {"settings", inData("settings.json"), "frames 2\nexpect /settings/musicVolume 100\n", 0, "settings.json"},
      {"save", inData("playerData.dat"), "frames 2\nexpect /saveFileExists false\n", 0, nullptr},
      {"script", [](const fs::path&, const fs::path&, const fs::path& script) { return script; }, nullptr, 2,
       "script"},
      {"content", [](const fs::path&, const fs::path& content, const fs::path&) { return content / "Scenes/build.json"; },
       "frames 1\n", 1, "build.json"},
  };
  struct Run {
    std::string label;
    const OddFile* place;
    bool fifo;
    std::unique_ptr<TempDir> dir;
    std::unique_ptr<GameProcess> game;
  };
  std::vector<Run> runs;
  for (const OddFile& place : places)
    for (bool fifo : {true, false}) {
      Run run{std::string(place.label) + (fifo ? " as a FIFO" : " as a huge sparse file"), &place, fifo,
              std::make_unique<TempDir>(), nullptr};
      const fs::path data = run.dir->path() / "data", content = run.dir->path() / "content";
      fs::create_directories(data);
      const fs::path script = run.dir->write("script.txt", place.script ? place.script : "frames 1\n");
      std::vector<std::string> environment;
      if (std::string(place.label) == "content") {
        fs::copy(BLOCKSIDE_CONTENT_DIR, content, fs::copy_options::recursive);
        environment.push_back("BLOCKSIDE_CONTENT_DIR=" + content.string());
      }
      const fs::path odd = place.where(data, content, script);
      fs::remove(odd);
      if (fifo) {
        ASSERT_EQ(::mkfifo(odd.c_str(), 0644), 0) << run.label;
      } else {
        run.dir->write(odd.lexically_relative(run.dir->path()).string(), "");
        fs::resize_file(odd, std::uintmax_t{32} << 30);
      }
      run.game = std::make_unique<GameProcess>(headless(data, script), run.dir->path() / "output.txt", environment);
      runs.push_back(std::move(run));
    }
  for (Run& run : runs) {
    SCOPED_TRACE(run.label);
    if (!run.game->waitFor(runLimit)) {
      ADD_FAILURE() << "the game hung:\n" << run.game->output();
      continue;
    }
    const std::string output = run.game->output();
    EXPECT_EQ(run.game->exitStatus(), run.place->status) << output;
    if (!run.place->says) continue;
    EXPECT_NE(output.find(run.place->says), std::string::npos) << output;
    EXPECT_NE(output.find(run.fifo ? "not a regular file" : "larger than"), std::string::npos) << output;
  }
}

}  // namespace
