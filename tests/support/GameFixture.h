#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/Game.h"
#include "app/HeadlessDriver.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "engine/core/Engine.h"
#include "engine/platform/MemoryFiles.h"
#include "engine/platform/PosixFiles.h"
#include "game/save/SaveFile.h"
#include "support/TempDir.h"

namespace testing_support {

// The real game over the real content, headless, in a fresh data directory. Steps are written
// in the script runner's language, so tests read like the scripts players' bug reports carry.
class GameFixture : public ::testing::Test {
 protected:
  // Starts the game in the main menu.
  void startGame(engine::PlatformKind platform = engine::PlatformKind::desktop, uint64_t seed = 1) {
    app::Options options;
    options.headless = true;
    options.dataDir = data.path();
    options.platform = platform;
    options.seed = seed;
    options.width = screenWidth;
    options.height = screenHeight;
    options.houseAds = houseAds;
    std::string error;
    auto files = takeMemoryFiles();
    // A game holds its data directory until it ends: the one before goes first, as a player's
    // game ends before the next starts.
    runner_.reset();
    driver_.reset();
    engine_.reset();
    engine_ = app::startGame(options, contentDirectory, error, std::move(files));
    ASSERT_TRUE(engine_) << error;
    engine_->log().setEcho(false);
    driver_ = std::make_unique<CheckedDriver>(*engine_, 1.0f / 60.0f);
    runner_ = std::make_unique<app::ScriptRunner>(*engine_, *driver_);
  }
  // From now on `check` runs after every frame the script advances (empty: none).
  void checkEveryFrame(std::function<void()> check) { driver_->check = std::move(check); }

  // Runs script lines; fails the test with the runner's message when a line fails.
  void run(const std::string& script) {
    const std::string error = failure(script);
    ASSERT_TRUE(error.empty()) << error;
  }
  // The runner's message for the first line of the script that fails, or "".
  std::string failure(const std::string& script) {
    std::vector<std::string> lines;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::ostringstream err;
    runner_->run(lines, "test script", err);
    return err.str();
  }

  // Past the consent popup, which asks only until an answer is on record.
  void answerConsent() {
    run("frames 2");
    if (dump()["ads"]["consent"].is_null()) run("press UI_Button_ConsentNo");
  }
  // From now on the game's files live in memory, where a test can fail or stop any step. A
  // later start finds them as a restarted process would.
  engine::MemoryFiles& useMemoryFiles() {
    pendingMemoryFiles_ = std::make_unique<engine::MemoryFiles>();
    memoryFiles_ = pendingMemoryFiles_.get();
    return *memoryFiles_;
  }
  // The files the game uses, or will use once started.
  engine::Files& files() {
    if (memoryFiles_) return *memoryFiles_;
    return engine_ ? engine_->get<engine::Files>() : realFiles_;
  }
  game::SaveFile saveFile() { return game::SaveFile(files(), data.path().string()); }

  // A returning player: `save` on disk, the game started, load game pressed, and the first
  // frame of the world run.
  void loadIntoWorld(const game::PlayerData& save, engine::PlatformKind platform = engine::PlatformKind::desktop,
                     uint64_t seed = 1) {
    ASSERT_TRUE(saveFile().write(save).ok());
    startGame(platform, seed);
    answerConsent();
    run("press UI_Button_LoadGame\nseconds 0.9");
    while (dump()["scene"] != "Scene_World_01") run("frames 1");
    run("frames 1");
  }

  nlohmann::json dump() { return app::makeStateDump(*engine_); }
  engine::Engine& engine() { return *engine_; }
  app::FrameDriver& driver() { return *driver_; }

  // Number of log entries of a kind ("sounds", "cues", "ads") matching a name.
  int logged(const std::string& kind, const std::string& key, const std::string& value) {
    int n = 0;
    const nlohmann::json state = dump();
    for (auto& e : state["log"][kind])
      if (e[key] == value) ++n;
    return n;
  }

  TempDir data;
  // The window size the game starts with, as --width and --height give it.
  int screenWidth = 1280, screenHeight = 720;
  // The house network serves ads, as --ads house gives them (by default none are served).
  bool houseAds = false;
  // Where the game reads its content from, as $BLOCKSIDE_CONTENT_DIR gives it.
  std::filesystem::path contentDirectory = BLOCKSIDE_CONTENT_DIR;

 private:
  std::unique_ptr<engine::Files> takeMemoryFiles() {
    if (!memoryFiles_) return nullptr;
    auto files = pendingMemoryFiles_ ? std::move(pendingMemoryFiles_)
                                     : std::make_unique<engine::MemoryFiles>(memoryFiles_->restarted());
    memoryFiles_ = files.get();
    return files;
  }

  // Headless frames, each followed by the test's check.
  struct CheckedDriver : app::HeadlessDriver {
    using HeadlessDriver::HeadlessDriver;
    void frame() override {
      HeadlessDriver::frame();
      if (check) check();
    }
    std::function<void()> check;
  };

  engine::PosixFiles realFiles_;
  std::unique_ptr<engine::MemoryFiles> pendingMemoryFiles_;
  engine::MemoryFiles* memoryFiles_ = nullptr;  // owned by pendingMemoryFiles_ until the game starts
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<CheckedDriver> driver_;
  std::unique_ptr<app::ScriptRunner> runner_;
};

}  // namespace testing_support
