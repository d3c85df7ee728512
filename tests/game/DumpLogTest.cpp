// The dump's logs over a long session: they keep the latest entries and stop growing.
#include <gtest/gtest.h>

#include "engine/core/EventLog.h"
#include "game/frame/AnimationManager.h"
#include "game/frame/ScriptManager.h"
#include "game/frame/SoundManager.h"
#include "support/GameFixture.h"

namespace {

class DumpLogTest : public testing_support::GameFixture {};

TEST_F(DumpLogTest, SoundAndCueLogsKeepTheLatestEntriesOnly) {
  startGame();
  answerConsent();
  game::ScriptManager* hub = game::ScriptManager::find(engine().systems());
  constexpr size_t capacity = engine::EventLog<int>::capacity;
  // Each round is one frame, so the last entries can be told apart from the first.
  for (size_t i = 0; i < capacity + 100; ++i) {
    hub->soundManager->PlaySoundOnce("Jump");
    hub->animationManager->NoSaveMessageAnimation("NoSaveExistsMsg_Open");
    run("frames 1");
  }
  const nlohmann::json log = dump()["log"];
  ASSERT_EQ(log["sounds"].size(), capacity);
  ASSERT_EQ(log["cues"].size(), capacity);
  const auto lastFrame = dump()["frame"].get<uint64_t>() - 1;
  EXPECT_EQ(log["sounds"].back()["frame"], lastFrame);
  EXPECT_EQ(log["cues"].back()["frame"], lastFrame);
  EXPECT_EQ(log["sounds"].front()["frame"], lastFrame - capacity + 1) << "the oldest entries went first";

  run("clear-log");
  EXPECT_TRUE(dump()["log"]["sounds"].empty());
  EXPECT_TRUE(dump()["log"]["cues"].empty());
}

}  // namespace
