// A build configured without the desktop platform: the game runs headless and says why it
// cannot open a window.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "engine/scene/SceneManager.h"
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

}  // namespace
