// Health in the real world: lava every second, death, and the game-over window's two ways out.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/save/SaveFile.h"
#include "support/GameFixture.h"

using game::PlayerData;
using game::SaveFile;

namespace {

// Each test enters the world from a save it writes, then counts sounds and cues in the log.
// enterWorld clears that log last, because intoLava waits for the first HealthBar_Deduct entry and
// one left from before would end its wait at once.
class HealthTest : public testing_support::GameFixture {
 protected:
  void enterWorld(int health) {
    PlayerData p;
    p.characterName = "Lu";
    p.playerHealth = health;
    loadIntoWorld(p);
    run("seconds 2\nclear-log");
  }
  // Drops the character into the first lava pool; returns once it is burnt the first time.
  void intoLava() {
    engine::GameObject* lava = engine().world().find("Lava_1");
    // A failed ASSERT returns from this helper only, so the calling test goes on and fails at its
    // own expectations too.
    ASSERT_NE(lava, nullptr);
    engine().world().find("Character")->transform().setPosition(lava->transform().position() + engine::Vec3(0, 1.5f, 0));
    // Stepping one frame at a time stops on the frame of the first burn, so waits in the tests are
    // measured from that hit. After 120 frames without one it gives up.
    for (int i = 0; i < 120 && logged("cues", "cue", "HealthBar_Deduct") == 0; ++i) run("frames 1");
  }
  int health() { return dump()["character"]["health"].get<int>(); }
};

TEST_F(HealthTest, HealthComesFromTheSaveAndZeroMeansFull) {
  enterWorld(6);
  EXPECT_EQ(health(), 6);
  enterWorld(0);
  EXPECT_EQ(health(), 10);
}

TEST_F(HealthTest, LavaBurnsFourAtOnceAndEverySecondUntilDeath) {
  enterWorld(0);
  intoLava();
  EXPECT_EQ(health(), 6) << "the first hit lands on entry";
  EXPECT_EQ(logged("sounds", "name", "Jump"), 1);
  // Slightly over a second, so that the next burn falls inside the wait: 10 - 4 = 6 on entry, then
  // 6 - 4 = 2 here.
  run("seconds 1.02");
  EXPECT_EQ(health(), 2);
  run("seconds 1.02");
  // The third burn takes four from 2, and health stops at 0 instead of going to -2.
  EXPECT_EQ(health(), 0);
  EXPECT_EQ(logged("sounds", "name", "GameOver"), 1);
  EXPECT_EQ(logged("cues", "cue", "GameOver_Open"), 1);
  EXPECT_EQ(logged("cues", "cue", "GameOverScreen_Alpha"), 1);
  run("expect /character/controllerEnabled false");
  const auto where = dump()["character"]["position"];
  // The wait is longer than the one-second burn interval, so a burn after death would have time to
  // show, and the held key would move a character still under control.
  run("seconds 1.5\nkey down D\nseconds 0.5\nkey up D");
  EXPECT_EQ(dump()["character"]["position"], where) << "the dead stay put";
  EXPECT_EQ(logged("sounds", "name", "GameOver"), 1) << "no damage after death";
}

TEST_F(HealthTest, RespawnReturnsToTheLastSaveAndExitToTheMenu) {
  enterWorld(0);
  intoLava();
  // After the first burn two more are needed, about two seconds; the log is cleared after them so
  // that the counts below belong to the Respawn press alone.
  run("seconds 3.5\nexpect /character/health 0\nclear-log\npress UI_Button_Respawn");
  EXPECT_EQ(logged("ads", "kind", "interstitial"), 1);
  EXPECT_EQ(logged("sounds", "name", "MainMenu_Buttons"), 1);
  EXPECT_EQ(logged("cues", "cue", "Button_Press"), 1);
  run("seconds 1.5\nexpect /scene \"Scene_World_01\"\nframes 2\nexpect /character/health 10");
  EXPECT_NEAR(dump()["character"]["position"][0].get<float>(), 13.8f, 0.01f) << "back at the spawn point";
  intoLava();
  run("seconds 3.5\npress UI_Button_Exit\nseconds 1.5\nexpect /scene \"Scene_MainMenu\"");
  EXPECT_EQ(saveFile().read()->characterName, "Lu") << "dying leaves the save alone";
}

// Off the top of either end wall there is nothing below: the fall past the world's lowest blocks
// is a death, with the game-over window as in lava.
TEST_F(HealthTest, FallingOffEitherEndOfTheWorldIsADeath) {
  struct Case {
    const char* wall;
    float x;
    const char* key;
  } cases[] = {{"left", 1, "A"}, {"right", 218, "D"}};
  constexpr float wallTop = 35.5f, standing = 0.8f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wall);
    PlayerData p;
    p.characterName = "Lu";
    p.playerPosX = c.x;
    p.playerPosY = wallTop + standing;
    loadIntoWorld(p);
    // Being grounded first proves that the character stood on the wall, at 35.5 + 0.8 = 36.3, and
    // that the death comes from walking off it.
    run("seconds 0.2\nexpect /character/grounded true\nclear-log");
    run(std::string("key down ") + c.key + "\nseconds 2.5\nkey up " + c.key);
    EXPECT_EQ(health(), 0);
    EXPECT_EQ(logged("sounds", "name", "GameOver"), 1);
    EXPECT_EQ(logged("cues", "cue", "GameOver_Open"), 1);
    EXPECT_EQ(logged("cues", "cue", "GameOverScreen_Alpha"), 1);
    run("expect /character/controllerEnabled false");
    const float y = dump()["character"]["position"][1].get<float>();
    EXPECT_LT(y, 0.0f);
    EXPECT_GT(y, -3.0f) << "the fall ends where it passes the lowest blocks";
    run("press UI_Button_Respawn\nseconds 1.5\nexpect /scene \"Scene_World_01\"\nframes 2\nexpect /character/health 10");
  }
}

}  // namespace
