// Breaking blocks in the real world scene: the time set by hardness and tool, the bar, the turn
// and the rising sound, cancelling by moving, the dropped pick-up, and the taps and presses a
// running destroy must shrug off.
#include <gtest/gtest.h>

#include "BlocksFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Texture.h"
#include "game/frame/ScriptManager.h"
#include "game/frame/SoundManager.h"

namespace {

using testing_support::BlocksFixture;

// Drives block breaking by taps and button presses, then checks the world through the dumped
// state, the log counts and the live objects. A case stands the character somewhere, optionally
// equips it, and calls breakAt, which returns with the destroy already under way. From there it
// advances the time and looks at the block, its collider and mesh, the bar, the pitch and the
// pick-up. Standing the character re-enters the world and clears the log, so the counts start
// again from zero.
class BlockDestructionTest : public BlocksFixture {
 protected:
  void breakAt(float x, float y) {
    // The tap selects the block and opens its window; the 0.4 s lets the window come up before its
    // button is pressed. A press on a window that is not up fails.
    tap(x, y);
    run("seconds 0.4\npress UI_Button_DestroyBlock");
  }
  float pitch() { return game::ScriptManager::hub(engine().systems()).soundManager->audioSource->pitch(); }
  nlohmann::json pickups() { return dump()["pickups"]; }
};

// Leaves (hardness 0.6) bare-handed; a Stone Block (hardness 8) with the Sword (rating 5).
TEST_F(BlockDestructionTest, ABlockBreaksAfterItsHardnessTimesTheToolsMultiplier) {
  struct Case {
    float standX, x, y;
    int rightHand;
    double seconds;
    const char* name;
  };
  // The seconds are hardness times multiplier: Leaves 0.6 x 1 = 0.6 bare-handed, Stone Block 8 x
  // 0.5 = 4 with the Sword.
  const Case cases[] = {{26, 29, 26, 0, 0.6, "Leaves"}, {4, 2, 28, 2, 4.0, "Stone Block"}};
  for (const Case& c : cases) {
    standAt(c.standX);
    equip(inventory().currentRightHandItem, c.rightHand);
    breakAt(c.x, c.y);
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(blocks()["destroying"]);
    EXPECT_TRUE(barShown());
    EXPECT_EQ(cues("BlockManipulation_Close"), 1);
    // Stops 0.1 s short of the end. Leaves are then 0.5 s into 0.6 s, about 83.3 percent, and one
    // frame is worth 100 / 36, about 2.8 percent, which is the slack the check below allows.
    run("seconds " + std::to_string(c.seconds - 0.1));
    EXPECT_NE(blockAt(c.x, c.y), nullptr) << "not yet";
    // Within a frame: the press's own frame already counts.
    EXPECT_NEAR(blocks()["destroyPercentage"].get<float>(), 100 * (c.seconds - 0.1) / c.seconds, 100 / (60 * c.seconds) + 0.1);
    // The two extra frames absorb rounding in the frame count and let the finished break show in
    // the world and its mesh.
    run("seconds 0.1\nframes 2");
    EXPECT_EQ(blockAt(c.x, c.y), nullptr);
    EXPECT_FALSE(solidAt(c.x, c.y)) << "no ghost collider";
    EXPECT_FALSE(meshAt(c.x, c.y)) << "no ghost mesh";
    EXPECT_FALSE(blocks()["destroying"]);
    EXPECT_FALSE(barShown());
    EXPECT_EQ(mode(), "None");
    EXPECT_FLOAT_EQ(pitch(), 1);
    ASSERT_EQ(pickups().size(), 1u);
    EXPECT_EQ(pickups()[0]["name"], c.name);
  }
}

TEST_F(BlockDestructionTest, WhileItBreaksTheBarFillsTheCharacterTurnsAndTheSoundRises) {
  standAt(26);
  breakAt(29, 26);
  // Clearing the log drops the sounds of the tap and the press, so that what follows holds the
  // destroy's own sound alone.
  run("clear-log\nseconds 0.3");
  const nlohmann::json log = dump()["log"]["sounds"];
  ASSERT_GE(log.size(), 17u) << "once a frame";
  for (const auto& s : log) EXPECT_EQ(s["name"], "Block_Destroy");
  // First and last entry are one frame less than 0.3 s apart: 18 frames have 17 gaps, 17/60 =
  // 0.283, which is 0.3 - 1/60.
  EXPECT_NEAR(log.back()["pitch"].get<float>() - log.front()["pitch"].get<float>(), 0.3f - 1.0f / 60, 0.02f)
      << "one per second of progress";
  EXPECT_NEAR(dump()["character"]["yaw"].get<float>(), 90, 30) << "turning toward the block on its right";
  EXPECT_TRUE(barShown());
}

TEST_F(BlockDestructionTest, MovingCancelsTheDestroyAndTheBlockStays) {
  struct Case {
    const char* move;
    const char* stop;
  };
  const Case cases[] = {{"key down D", "key up D"}, {"key down A", "key up A"}};
  for (const Case& c : cases) {
    standAt(4);
    breakAt(2, 28);
    // One second is well short of the Stone Block's time, so the move comes in the middle of the
    // destroy.
    run("seconds 1");
    run(std::string(c.move) + "\nframes 3\n" + c.stop + "\nframes 2");
    SCOPED_TRACE(c.move);
    EXPECT_NE(blockAt(2, 28), nullptr);
    EXPECT_TRUE(solidAt(2, 28));
    EXPECT_TRUE(meshAt(2, 28));
    EXPECT_FALSE(blocks()["destroying"]);
    EXPECT_EQ(blocks()["destroyPercentage"], 0);
    EXPECT_FALSE(barShown());
    EXPECT_FLOAT_EQ(pitch(), 1);
    EXPECT_EQ(colourAt(2, 28), (engine::Colour{1, 1, 1, 1}));
    EXPECT_TRUE(selected().is_null());
    // With hardness 8 and a multiplier of 1 the whole destroy takes 8 s, so a routine that had
    // survived the move would have finished within this wait.
    run("seconds 8");
    EXPECT_NE(blockAt(2, 28), nullptr) << "the routine was stopped";
  }
}

TEST_F(BlockDestructionTest, ThePickupCarriesTheBlocksNameAndLookAndIsPushedUp) {
  // Dirt is a grass block item under the dirt look: (29, 25) is dirt.
  standAt(26);
  const float x = 29, y = 25;
  ASSERT_EQ(blockAt(x, y)->name(), "Grass Block");
  // Taken before the break, since afterwards there is no block left to read the texture from.
  const auto look = blockAt(x, y)->getComponent<engine::MeshRenderer>()->sharedMaterial()->texture();
  breakAt(x, y);
  engine::GameObject* pickup = nullptr;
  // Goes one frame at a time to catch the pick-up as it appears, before the push has moved it. The
  // limit of 200 frames ends the search if none comes.
  for (int frame = 0; frame < 200 && !pickup; ++frame) {
    run("frames 1");
    pickup = engine().world().findWithTag("Pickup");
  }
  ASSERT_NE(pickup, nullptr);
  EXPECT_EQ(blockAt(x, y), nullptr);
  EXPECT_EQ(pickup->name(), "Grass Block");
  auto* renderer = pickup->getComponentInChildren<engine::MeshRenderer>();
  EXPECT_EQ(renderer->sharedMaterial()->texture(), look) << "dirt, not grass";
  EXPECT_EQ(renderer->sharedMaterial()->colour(), (engine::Colour{1, 1, 1, 1}));
  // The push (mass 0.2) acts for the next fixed step: at least 10 up, less that step's gravity.
  auto& physics = engine().get<engine::Physics>();
  const uint64_t ticks = physics.tickCount();
  while (physics.tickCount() == ticks) run("frames 1");
  // 10 on a mass of 0.2 is an acceleration of 50, which over a 0.02 s step gives 1.0 upward.
  // Gravity takes 0.196 of it and the tolerance 0.01, so the bound is about 0.79.
  EXPECT_GT(pickup->getComponent<engine::Rigidbody>()->velocity().y, 10 / 0.2f * 0.02f - 9.81f * 0.02f - 0.01f);
  EXPECT_GT(glm::length(pickup->getComponent<engine::Rigidbody>()->angularVelocity()), 1) << "spinning";
}

TEST_F(BlockDestructionTest, ARatingOutsideTheTableStartsNoDestroy) {
  for (int rating : {-1, 6}) {
    standAt(26);
    equip(inventory().currentRightHandItem, 2);
    // Set after equip, which empties the place and copies the item in from the database.
    inventory().currentRightHandItem.destroyRating = rating;
    breakAt(29, 26);
    SCOPED_TRACE(rating);
    EXPECT_EQ(cues("BlockManipulation_Close"), 1);
    EXPECT_FALSE(blocks()["destroying"]);
    EXPECT_FALSE(barShown());
    // Leaves break in 0.6 s with a multiplier of 1, so a destroy that had started unnoticed would
    // show by now.
    run("seconds 1");
    EXPECT_NE(blockAt(29, 26), nullptr);
  }
}

TEST_F(BlockDestructionTest, TapsAndPressesDuringADestroyChangeNothing) {
  standAt(26);
  equipBlocks(1, 5);
  breakAt(29, 26);
  // Each tap takes two frames, so the three rounds are over well inside the 0.6 s the Leaves need,
  // and the checks after the loop still see a running destroy.
  for (int i = 0; i < 3; ++i) {
    failure("press UI_Button_DestroyBlock");  // fails once the window has shrunk away
    tap(26, 25);
    tap(25, 25);
  }
  EXPECT_EQ(selected(), at(29, 26));
  EXPECT_EQ(mode(), "PlusMinus");
  EXPECT_EQ(colourAt(29, 26), (engine::Colour{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(colourAt(26, 25), (engine::Colour{1, 1, 1, 1}));
  run("seconds 1");
  EXPECT_EQ(blockAt(29, 26), nullptr);
  EXPECT_EQ(dump()["pickups"].size(), 1u) << "one block, one pick-up";
  EXPECT_EQ(blockAt(26, 25)->name(), "Grass Block");
}

TEST_F(BlockDestructionTest, BreakingTheBlockUnderTheCharacterLetsItFall) {
  // At 21.5 the character stands across the border of the cells 21 and 22, so it is held up until
  // both blocks are gone.
  standAt(21.5f);
  const float before = characterAt().y;
  ASSERT_NE(blockAt(21, 26), nullptr);
  ASSERT_NE(blockAt(22, 26), nullptr);
  breakAt(21, 26);
  run("seconds 1.6");
  breakAt(22, 26);
  run("seconds 1.6\nseconds 1");
  for (float x : {21.0f, 22.0f}) {
    EXPECT_FALSE(solidAt(x, 26));
    EXPECT_FALSE(meshAt(x, 26));
  }
  EXPECT_NEAR(characterAt().y, before - 1, 0.05f) << "down onto the row below";
  EXPECT_FALSE(barShown());
}

}  // namespace
