// The headless runner as tools use it: the real binary, a script, the exit status and the dump.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/ScriptRunner.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace {

// One finished run of the binary. status is the exit code, or -1 when the process did not exit by
// itself; dump stays null when no dump file was made.
struct GameRun {
  int status;
  std::string err;
  nlohmann::json dump;
};

// Writes the script into a fresh directory, runs the binary through the shell and waits for it,
// then reads back its error output and dump. extraArgs goes unquoted into the command, so one
// string can carry several options separated by spaces; it comes after the fixed options.
GameRun runGame(const std::string& script, const std::string& extraArgs = "") {
  testing_support::TempDir dir;
  const auto scriptFile = dir.write("script.txt", script);
  const auto dumpFile = dir.path() / "dump.json";
  const auto errFile = dir.path() / "err.txt";
  const std::string command = std::string(BLOCKSIDE_BINARY) + " --headless --data-dir " + (dir.path() / "data").string() +
                              " --script " + scriptFile.string() + " --dump " + dumpFile.string() + " " + extraArgs +
                              " 2> " + errFile.string();
  const int raw = std::system(command.c_str());
  GameRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, "", nullptr};
  std::ifstream err(errFile);
  run.err.assign(std::istreambuf_iterator<char>(err), {});
  std::ifstream dump(dumpFile);
  // With exceptions off, malformed JSON gives a discarded value instead of throwing here. A
  // missing file leaves dump null, and looking up a key in that yields null, so a comparison fails
  // in the test that made it.
  if (dump) run.dump = nlohmann::json::parse(dump, nullptr, false);
  return run;
}

TEST(ScriptRunnerTest, StartsInTheMainMenuAndCountsFramesAndTime) {
  SKIP_WITHOUT_SUBPROCESSES();
  GameRun r = runGame("frames 3\nexpect /scene \"Scene_MainMenu\"\nseconds 0.5\n", "--dt 0.125 --platform phone");
  EXPECT_EQ(r.status, 0) << r.err;
  // 3 frames, then 0.5 s at 0.125 s a frame is 4 more: 7 frames, and 7 * 0.125 = 0.875 s. The step
  // is a power of two, so the sum has no rounding error.
  EXPECT_EQ(r.dump["frame"], 7);
  EXPECT_DOUBLE_EQ(r.dump["time"].get<double>(), 0.875);
  EXPECT_EQ(r.dump["platform"], "phone");
  EXPECT_EQ(r.dump["log"]["scenes"][0]["name"], "Scene_MainMenu");
  EXPECT_TRUE(r.dump["frameRate"].is_null()) << "headless, nothing is shown";
}

TEST(ScriptRunnerTest, AFailedExpectNamesTheLineAndExitsWithOne) {
  SKIP_WITHOUT_SUBPROCESSES();
  GameRun r = runGame("frames 1\n# a comment\n\nexpect /scene \"Scene_World_01\"\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("script.txt:4:"), std::string::npos) << r.err;
  // The message must also give the value found, not just the one the script wanted.
  EXPECT_NE(r.err.find("Scene_MainMenu"), std::string::npos) << r.err;
  EXPECT_EQ(r.dump["frame"], 1) << "the dump is still written";
}

// The main menu's Quit ends the game as a player ends it: the run stops after that frame, with
// 0 and the dump of that moment; what the script had left is named, not run.
TEST(ScriptRunnerTest, AGameThatQuitsEndsTheRunWithZeroAndItsDump) {
  SKIP_WITHOUT_SUBPROCESSES();
  GameRun r = runGame("frames 2\npress UI_Button_ConsentNo\npress UI_Button_Quit\n\n# left\nframes 50\nexpect /frame 0\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // frames 2 gives two of these and the two presses the other four; had the script gone on, frames
  // 50 would have pushed the count far past 6.
  EXPECT_EQ(r.dump["frame"], 6) << "no frame after the one that quit";
  EXPECT_EQ(r.dump["scene"], "Scene_MainMenu");
  // Only frames 50 and the expect count as left over: the blank line and the comment after the
  // quit are not commands.
  EXPECT_NE(r.err.find("script.txt:3: the game quit; the 2 command lines after this one did not run"), std::string::npos)
      << r.err;
}

TEST(ScriptRunnerTest, CommandsThatCannotBeCarriedOutFail) {
  SKIP_WITHOUT_SUBPROCESSES();
  // Unknown commands, unreadable arguments, a path the state does not have and a value that is not
  // JSON all have to fail the same way: status 1 and the line's number.
  for (const char* line : {"jump 3", "frames many", "key down Q", "screenshot shot.png", "expect /nothing 1", "expect /frame notjson"}) {
    GameRun r = runGame(std::string(line) + "\n");
    EXPECT_EQ(r.status, 1) << line;
    EXPECT_NE(r.err.find("script.txt:1:"), std::string::npos) << line << ": " << r.err;
  }
}

// Values that would run a script for ever or poison the game's state are refused by line.
TEST(ScriptRunnerTest, NonFiniteAndAbsurdValuesFailTheirLine) {
  SKIP_WITHOUT_SUBPROCESSES();
  for (const char* line : {"seconds inf", "seconds nan", "seconds 1e30", "seconds -1", "frames 2000000000",
                           "wheel nan", "wheel -inf", "mouse nan 10", "click 10 inf", "touch begin 1 nan 5",
                           "click-world 0 inf 0"}) {
    GameRun r = runGame(std::string("frames 1\n") + line + "\n");
    EXPECT_EQ(r.status, 1) << line;
    EXPECT_NE(r.err.find("script.txt:2:"), std::string::npos) << line << ": " << r.err;
  }
}

TEST(ScriptRunnerTest, BadArgumentsExitWithTwo) {
  SKIP_WITHOUT_SUBPROCESSES();
  testing_support::TempDir dir;
  // An ordinary file, given below where the game needs a directory.
  const auto aFile = dir.write("not-a-directory", "x");
  struct Case {
    std::string arguments, mentions;
  } cases[] = {
      {"--platform toaster", "--platform"},
      {"--dt 0", "--dt"},
      {"--dt 1e-30", "--dt"},
      {"--dt nan", "--dt"},
      {"--dt inf", "--dt"},
      {"--ads tv", "--ads"},
      {"--bogus", "--bogus"},
      {"--data-dir " + aFile.string(), "not a directory"},
  };
  for (const Case& c : cases) {
    // runGame has already passed a usable --data-dir, so the last case also needs the second one
    // on the command line to be looked at.
    GameRun r = runGame("seconds 0.1\n", c.arguments);
    // 2 sets a bad command line apart from the 1 of a script that failed.
    EXPECT_EQ(r.status, 2) << c.arguments << ": " << r.err;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.arguments << ": " << r.err;
  }
}

TEST(JsonMatchTest, NumbersMatchWithinTheTolerance) {
  using nlohmann::json;
  // 1.00005 is 0.00005 off and passes, while 1.001 below is 0.001 off and fails, so the tolerance
  // lies between them. It applies inside arrays and objects too, and the integer 2 equals 2.0.
  EXPECT_TRUE(app::jsonMatches(json::parse("[1.00005, {\"a\": 2}]"), json::parse("[1, {\"a\": 2.0}]")));
  EXPECT_FALSE(app::jsonMatches(json(1.001), json(1)));
  // A key that only one side has is a mismatch, even when the shared keys agree.
  EXPECT_FALSE(app::jsonMatches(json::parse("{\"a\": 1, \"b\": 2}"), json::parse("{\"a\": 1}")));
  EXPECT_FALSE(app::jsonMatches(json(nullptr), json(0)));
}

}  // namespace
