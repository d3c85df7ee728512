// A build configured without the desktop platform: the game runs headless and says why it
// cannot open a window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "app/Game.h"
#include "engine/scene/SceneManager.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace {

TEST(HeadlessOnlyBuildTest, AWindowIsRefusedWithTheWayToRunAndHeadlessRunsStart) {
  testing_support::TempDir data;
  app::Options options;
  options.dataDir = data.path();
  std::string error;
  EXPECT_EQ(app::startGame(options, BLOCKSIDE_CONTENT_DIR, error), nullptr);
  EXPECT_NE(error.find("BLOCKSIDE_DESKTOP=OFF"), std::string::npos) << error;
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;

  options.headless = true;
  error.clear();
  auto engine = app::startGame(options, BLOCKSIDE_CONTENT_DIR, error);
  ASSERT_NE(engine, nullptr) << error;
  engine->log().setEcho(false);
  EXPECT_EQ(engine->get<engine::SceneManager>().activeSceneName(), "Scene_MainMenu");
}

// The player who starts this build's binary for a window reads why not and what to run instead,
// not a question about their display.
TEST(HeadlessOnlyBuildTest, TheBinaryAsksForHeadlessWithoutBlamingTheDisplay) {
  SKIP_WITHOUT_SUBPROCESSES();
  testing_support::TempDir dir;
  const auto errFile = dir.path() / "err.txt";
  const std::string command =
      std::string(BLOCKSIDE_BINARY) + " --data-dir " + (dir.path() / "data").string() + " 2> " + errFile.string();
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  std::ifstream in(errFile);
  const std::string err{std::istreambuf_iterator<char>(in), {}};
  EXPECT_NE(err.find("--headless"), std::string::npos) << err;
  EXPECT_EQ(err.find("display"), std::string::npos) << err;
}

}  // namespace
