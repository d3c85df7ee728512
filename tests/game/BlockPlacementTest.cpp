// Placing blocks in the real world scene: temp placement blocks on the free sides only, placing
// through them, the block item used up, the exit button, and placing with nothing to place.
#include <gtest/gtest.h>

#include "BlocksFixture.h"

namespace {

using testing_support::BlocksFixture;

// Checks what the create button offers and what a tap on an offer does. Most cases begin with
// createAtPlateauEnd, which equips block items, selects the plateau's last block and presses
// create, leaving temp placement blocks at (24, 27) and (25, 26). Further taps then place a block,
// are refused or clear the offers, and the block list, the equipment and the logged cues and
// sounds show which. The log is cleared on each entry into the world, so the counts belong to one
// case.
class BlockPlacementTest : public BlocksFixture {
 protected:
  // The plateau's right end (24, 26) is free above and to the right; the character stands on it.
  void createAtPlateauEnd(int blockItem = 1, int amount = 5) {
    standAt(21.5f);
    // Equipped before the tap because the mode is chosen at selection: with no block item it is
    // Minus, and the create button is not interactable.
    equipBlocks(blockItem, amount);
    tap(24, 26);
    run("seconds 0.5\npress UI_Button_CreateBlock");
  }
};

TEST_F(BlockPlacementTest, CreateShowsTempPlacementBlocksOnTheFreeSidesOnly) {
  createAtPlateauEnd();
  // The array comparison checks the order too. The cells to the left and below hold blocks, so
  // they are not offered.
  EXPECT_EQ(blocks()["tempPlacements"], nlohmann::json::array({at(24, 27), at(25, 26)})) << "up, then right";
  EXPECT_EQ(sounds("Block_BlockPlacements"), 1);
  EXPECT_EQ(mode(), "None");
  EXPECT_TRUE(selected().is_null());
  EXPECT_EQ(colourAt(24, 26), (engine::Colour{1, 1, 1, 1}));
  EXPECT_FALSE(interactable("UI_Button_CreateBlock"));
  EXPECT_FALSE(interactable("UI_Button_DestroyBlock"));
  EXPECT_TRUE(interactable("UI_Button_ExitBlockManipulation")) << "exit keeps its state";
  EXPECT_FALSE(solidAt(25, 26)) << "the character walks through them";

  tap(23, 26);
  EXPECT_TRUE(blocks()["tempPlacements"].empty()) << "a new selection removes them";
}

TEST_F(BlockPlacementTest, PlacingUsesOneBlockItemAndTheLastClearsIt) {
  struct Case {
    int amount;
    nlohmann::json left;
  };
  // Placing takes one away: 5 leaves 4 of the same item, while 1 leaves an emptied place with id 0
  // and no name, not a Grass Block with amount 0. The case with 1 has to stay last, because the
  // checks after the loop need the equipment empty.
  const Case cases[] = {{5, {{"id", 1}, {"name", "Grass Block"}, {"amount", 4}}},
                        {1, {{"id", 0}, {"name", ""}, {"amount", 0}}}};
  for (const Case& c : cases) {
    createAtPlateauEnd(1, c.amount);
    // Counted while the two temp placement blocks are showing. The later before + 1 therefore also
    // shows that they are not part of the list.
    const size_t before = blocks()["list"].size();
    tap(25, 26);
    SCOPED_TRACE(testing::Message() << c.amount << " equipped");
    EXPECT_EQ(equipment("block"), c.left);
    ASSERT_NE(blockAt(25, 26), nullptr);
    EXPECT_EQ(blockAt(25, 26)->name(), "Grass Block");
    EXPECT_EQ(blocks()["list"].size(), before + 1);
    EXPECT_TRUE(solidAt(25, 26)) << "collides from the frame it was placed";
    EXPECT_TRUE(meshAt(25, 26));
    EXPECT_EQ(sounds("Block_PlaceBlock"), 1);
    EXPECT_EQ(cues("BlockManipulation_Close"), 1);
    EXPECT_EQ(mode(), "None");
    EXPECT_TRUE(blocks()["tempPlacements"].empty()) << "every temp placement block goes with the placement";
    tap(24, 27);
    EXPECT_EQ(blockAt(24, 27), nullptr) << "nothing is left to tap where the other was";
  }
  // With none left, a selection only breaks.
  tap(23, 26);
  EXPECT_EQ(mode(), "Minus");
  EXPECT_FALSE(interactable("UI_Button_CreateBlock"));
}

TEST_F(BlockPlacementTest, ATempPlacementBlockTappedWithNothingEquippedPlacesNothing) {
  createAtPlateauEnd(1, 3);
  // Emptied only now, since the offers could not have been created without a block item.
  equipBlocks(0, 0);
  const size_t before = blocks()["list"].size();
  tap(25, 26);
  EXPECT_EQ(blockAt(25, 26), nullptr);
  EXPECT_EQ(blocks()["list"].size(), before);
  EXPECT_EQ(sounds("Block_PlaceBlock"), 0);
  EXPECT_EQ(blocks()["tempPlacements"].size(), 2u);
  EXPECT_EQ(cues("BlockManipulation_Open"), 1) << "the tap is no selection either";
}

TEST_F(BlockPlacementTest, ATempPlacementBlockOutOfReachIsIgnored) {
  createAtPlateauEnd();
  // Walk left until the right-hand one is 4 or more away.
  run("key down A\nseconds 0.2\nkey up A\nframes 2");
  // The horizontal distance alone starts at 3.5, so the walk has to add the rest. If it fell
  // short, the tap would be within reach and the case would prove nothing.
  ASSERT_GE(glm::distance(characterAt(), engine::Vec3(25, 26, 0)), 4.0f);
  tap(25, 26);
  EXPECT_EQ(blockAt(25, 26), nullptr);
  EXPECT_EQ(equipment("block")["amount"], 5);
}

TEST_F(BlockPlacementTest, ExitRemovesTheTempPlacementBlocksAndClosesTheWindow) {
  for (bool created : {true, false}) {
    standAt(21.5f);
    equipBlocks(1, 5);
    tap(24, 26);
    run("seconds 0.5");
    // Create already sets the mode to None, yet the window stays up with its exit button working,
    // so both ways have to end in exactly one close cue.
    if (created) run("press UI_Button_CreateBlock");
    run("press UI_Button_ExitBlockManipulation\nframes 1");
    SCOPED_TRACE(created ? "after create" : "without create");
    EXPECT_TRUE(blocks()["tempPlacements"].empty());
    EXPECT_EQ(cues("BlockManipulation_Close"), 1);
    EXPECT_EQ(mode(), "None");
    EXPECT_TRUE(selected().is_null());
    EXPECT_FALSE(solidAt(25, 26));
  }
}

TEST_F(BlockPlacementTest, RapidTapsOnTempPlacementBlocksPlaceOneBlock) {
  createAtPlateauEnd(1, 5);
  for (int i = 0; i < 4; ++i) {
    tap(25, 26);
    tap(24, 27);
  }
  EXPECT_EQ(equipment("block")["amount"], 4) << "one create press, one block";
  EXPECT_EQ(blockAt(24, 27), nullptr);
  // Counted by position in the list because blockAt gives back a single object and would hide two
  // blocks in the same cell.
  int at2526 = 0;
  // A copy, because blocks() returns a temporary: looping straight over its "list" element could
  // leave the loop with a dangling reference.
  const nlohmann::json list = blocks()["list"];
  for (const auto& b : list)
    if (b["position"] == at(25, 26)) ++at2526;
  EXPECT_EQ(at2526, 1);
}

// The character stands at x 21.5, its capsule reaching into the cells x 21 and 22 at y 27 and 28:
// the side test finds those cells free of blocks, but a block there would wall the character in.
TEST_F(BlockPlacementTest, NoTempPlacementBlockInACellTheCharacterTakesUp) {
  struct Case {
    const char* what;
    float x, y;
    bool added;
    nlohmann::json offered;
  };
  // Under the foot, the only free side is (22, 27), which the capsule reaches, so nothing is
  // offered. For the added block at (23, 28), the left side (22, 28) is taken by the character and
  // the other three are offered in the order up, down, right.
  const Case cases[] = {
      {"the ground block under its right foot, free above only", 22, 26, false, nlohmann::json::array()},
      {"a block beside its head", 23, 28, true, nlohmann::json::array({at(23, 29), at(23, 27), at(24, 28)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    standAt(21.5f);
    equipBlocks(1, 5);
    if (c.added) addBlock("Stone Block", {c.x, c.y, 0});
    run("frames 1");
    tap(c.x, c.y);
    // Even under the foot the mode allows creating: selection counts the side as free of blocks,
    // and only the offer leaves out the character's cells.
    ASSERT_EQ(mode(), "PlusMinus");
    run("seconds 0.5\npress UI_Button_CreateBlock");
    ASSERT_EQ(sounds("Block_BlockPlacements"), 1);
    EXPECT_EQ(blocks()["tempPlacements"], c.offered);
  }
}

TEST_F(BlockPlacementTest, ATempPlacementBlockTheCharacterWalkedIntoPlacesNothing) {
  createAtPlateauEnd(1, 5);
  ASSERT_EQ(blocks()["tempPlacements"], nlohmann::json::array({at(24, 27), at(25, 26)}));
  // The offer was made while the cell was empty; walking right for half a second puts the
  // character into it, so occupation must be tested again at the tap.
  run("key down D\nseconds 0.5\nkey up D\nframes 2");
  ASSERT_NEAR(characterAt().x, 24.0f, 0.2f) << "standing in the cell above the plateau's end";
  tap(24, 27);
  EXPECT_EQ(blockAt(24, 27), nullptr);
  EXPECT_EQ(equipment("block")["amount"], 5);
  EXPECT_EQ(sounds("Block_PlaceBlock"), 0);
}

}  // namespace
