// The character and the camera in the real world scene: where it starts, walking, turning,
// jumping, jump pads, the phone's buttons, and the follow camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "game/save/SaveFile.h"
#include "support/GameFixture.h"

using game::PlayerData;
using game::SaveFile;

namespace {

class WorldPlayTest : public testing_support::GameFixture {
 protected:
  // Into the world through the load-game button, with a save at (x, y).
  void enterWorld(float x, float y, engine::PlatformKind platform = engine::PlatformKind::desktop) {
    PlayerData p;
    p.characterName = "Tess";
    p.playerPosX = x;
    p.playerPosY = y;
    loadIntoWorld(p, platform);
    run("clear-log");
  }
  // Lets the character fall to the ground and the camera settle.
  void settle() { run("seconds 3\nexpect /character/grounded true\nclear-log"); }
  nlohmann::json character() { return dump()["character"]; }
  float x() { return position().x; }
  float y() { return position().y; }
  engine::Vec3 position() { return engine().world().find("Character")->transform().position(); }
};

TEST_F(WorldPlayTest, ANewGameStartsAtTheSpawnPointAndASaveWhereItWasLeft) {
  enterWorld(0, 0);
  EXPECT_NEAR(x(), 13.8f, 1e-3);
  EXPECT_NEAR(y(), 27.3f, 0.05f) << "one frame of fall at most";
  EXPECT_EQ(character()["position"][2], 0);
  enterWorld(20.5f, 28.5f);
  EXPECT_NEAR(x(), 20.5f, 1e-3);
  EXPECT_NEAR(y(), 28.5f, 0.05f);
  settle();
  EXPECT_NEAR(x(), 20.5f, 1e-3) << "standing still on the grid";
}

TEST_F(WorldPlayTest, OneZeroCoordinateKeepsTheAuthoredPosition) {
  enterWorld(0, 12.0f);
  EXPECT_NEAR(x(), 13.8f, 1e-3) << "the scene places the character at the spawn point";
}

TEST_F(WorldPlayTest, KeysWalkAndTurnTheCharacter) {
  enterWorld(0, 0);
  settle();
  const float start = x();
  run("key down D\nseconds 1\nkey up D\nframes 1");
  EXPECT_NEAR(x() - start, 5.0f, 0.2f) << "5 units a second";
  EXPECT_NEAR(character()["yaw"].get<float>(), 90.0f, 1.0f) << "faces right";
  EXPECT_EQ(character()["movementInt"], 0);
  const float stopped = x();
  run("frames 10");
  EXPECT_NEAR(x(), stopped, 1e-3) << "releasing the key stops at once";
  run("key down A\nseconds 1\nkey up A\nframes 1");
  EXPECT_LT(x(), stopped - 4.5f);
  EXPECT_NEAR(character()["yaw"].get<float>(), 270.0f, 1.0f) << "faces left";
}

TEST_F(WorldPlayTest, BothKeysHeldWalkLeft) {
  enterWorld(0, 0);
  settle();
  const float start = x();
  run("key down D\nkey down A\nseconds 0.5\nexpect /character/movementInt -1");
  EXPECT_LT(x(), start);
  run("key up D\nframes 1\nexpect /character/movementInt -1");
}

TEST_F(WorldPlayTest, SpaceJumpsFromTheGroundOnly) {
  enterWorld(0, 0);
  settle();
  const float ground = y();
  run("key tap Space\nexpect /character/verticalSpeed 2.2");
  EXPECT_EQ(logged("sounds", "name", "Jump"), 1);
  run("seconds 0.15");
  EXPECT_GT(y(), ground + 0.8f);
  run("key tap Space\nseconds 2");
  EXPECT_EQ(logged("sounds", "name", "Jump"), 1) << "no jump in the air";
  EXPECT_NEAR(y(), ground, 0.05f);
}

TEST_F(WorldPlayTest, WithCanMoveOffTheKeysDoNothing) {
  enterWorld(0, 0);
  settle();
  // The inventory window is what turns canMove off.
  run("press UI_Button_Inventory\nframes 1\nexpect /character/canMove false\nclear-log");
  const float start = x();
  run("key down D\nseconds 0.5\nexpect /character/movementInt 0\nkey up D\nkey tap Space\nframes 2");
  EXPECT_NEAR(x(), start, 1e-3);
  EXPECT_EQ(logged("sounds", "name", "Jump"), 0);
}

TEST_F(WorldPlayTest, JumpPadsThrowTheCharacter) {
  enterWorld(0, 0);
  settle();
  engine::GameObject* pad = engine().world().find("JumpPad");
  ASSERT_NE(pad, nullptr);
  const engine::Vec3 above = pad->transform().position() + engine::Vec3(0, 1.5f, 0);
  engine().world().find("Character")->transform().setPosition(above);
  for (int i = 0; i < 120 && logged("sounds", "name", "JumpPad") == 0; ++i) run("frames 1");
  EXPECT_EQ(logged("sounds", "name", "JumpPad"), 1);
  EXPECT_GT(character()["verticalSpeed"].get<float>(), 3.0f);
}

// The pit before the first lava drops into a cave, and its pad must throw the character back
// over the rim: walked into the pit, it falls onto the pad and is thrown above the rim, where a
// step to the right lands it on the ground beside the pit.
TEST_F(WorldPlayTest, ThePadInTheCaveUnderTheFirstPitThrowsTheCharacterOut) {
  constexpr float rimTop = 24.5f, rimLeftEdge = 35.5f, standing = 0.8f;
  enterWorld(32.0f, rimTop + standing);
  settle();
  // Up to `seconds` of frames until `done` holds; false if it never did.
  auto until = [this](float seconds, auto done) {
    for (int i = 0; i < seconds * 60; ++i) {
      if (done()) return true;
      run("frames 1");
    }
    return done();
  };
  run("key down D");
  ASSERT_TRUE(until(2, [&] { return y() < rimTop - 1; })) << "into the pit";
  run("key up D");
  ASSERT_TRUE(until(3, [&] { return logged("sounds", "name", "JumpPad") > 0; })) << "onto the pad, x " << x();
  float highest = y();
  EXPECT_TRUE(until(2, [&] {
    highest = std::max(highest, y());
    return y() > rimTop + standing + 0.3f;
  })) << "thrown only to y " << highest;
  run("key down D");
  EXPECT_TRUE(until(1, [&] { return x() > rimLeftEdge + 0.4f; }));
  run("key up D\nseconds 1.5");
  EXPECT_TRUE(character()["grounded"].get<bool>());
  EXPECT_NEAR(y(), rimTop + standing, 0.05f) << "standing on the rim";
  EXPECT_GT(x(), rimLeftEdge);
}

TEST_F(WorldPlayTest, OnPhonesTheOnScreenButtonsMoveAndJump) {
  enterWorld(0, 0, engine::PlatformKind::phone);
  settle();
  const float start = x();
  run("hold UI_Button_MoveRight\nseconds 0.5\nexpect /character/movementInt 1\nrelease UI_Button_MoveRight\n"
      "expect /character/movementInt 0");
  EXPECT_GT(x(), start + 2.0f);
  run("press UI_Button_Jump\nframes 1");
  EXPECT_EQ(logged("sounds", "name", "Jump"), 1);
}

TEST_F(WorldPlayTest, OnTheDesktopTheOnScreenButtonsAreHidden) {
  enterWorld(0, 0);
  EXPECT_NE(failure("press UI_Button_MoveLeft"), "");
  EXPECT_NE(failure("press UI_Button_Jump"), "");
}

TEST_F(WorldPlayTest, TheCameraTrailsTheCharacterAndZoomsWithTheWheel) {
  enterWorld(0, 0);
  run("expect /camera/zoomed false");
  EXPECT_NEAR(dump()["camera"]["orthographicSize"].get<float>(), 2.0f, 0.1f) << "the view opens zoomed in";
  settle();
  const auto camera = dump()["camera"];
  EXPECT_NEAR(camera["position"][0].get<float>(), x(), 0.05f);
  EXPECT_NEAR(camera["position"][1].get<float>(), y() + 3, 0.05f);
  EXPECT_NEAR(camera["position"][2].get<float>(), -10, 0.05f);
  EXPECT_NEAR(camera["orthographicSize"].get<float>(), 3.6f, 1e-4);
  EXPECT_NEAR(camera["pitch"].get<float>(), 14.63f, 1e-2);
  struct Case {
    float wheel, expected;
  } cases[] = {{-0.5f, 4.1f}, {1.0f, 3.6f}, {-20.0f, 12.0f}, {-1.0f, 12.0f}, {20.0f, 3.6f}};
  for (const Case& c : cases) {
    run("wheel " + std::to_string(c.wheel) + "\nframes 1");
    EXPECT_NEAR(dump()["camera"]["orthographicSize"].get<float>(), c.expected, 1e-4) << c.wheel;
  }
  // A wheel reading that is no number (the script runner refuses one; a device might not) leaves
  // the zoom where it was.
  for (float bad : {std::nanf(""), INFINITY, -INFINITY}) {
    engine().get<engine::Input>().wheel(bad);
    run("frames 1");
    EXPECT_NEAR(dump()["camera"]["orthographicSize"].get<float>(), 3.6f, 1e-4) << bad;
  }
}

}  // namespace
