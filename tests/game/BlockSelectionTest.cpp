// Selecting blocks in the real world scene: reach, the block layer, enclosed blocks, the mode and
// the window's buttons, the grey highlight, and taps the selection must ignore.
#include <gtest/gtest.h>

#include "BlocksFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"

namespace {

using testing_support::BlocksFixture;

class BlockSelectionTest : public BlocksFixture {};

// A block floating level with the character, `distance` to its right (an exact float sum), and one
// off the block layer: only a block strictly within reach is selected.
TEST_F(BlockSelectionTest, OnlyABlockOnTheBlockLayerStrictlyWithinReachIsSelected) {
  struct Case {
    float distance;
    int layer;
    bool selected;
  };
  const Case cases[] = {{3.99f, 8, true}, {4.0f, 8, false}, {2.0f, 0, false}, {2.0f, 8, true}};
  for (const Case& c : cases) {
    standAt(21.5f);
    const engine::Vec3 me = characterAt();
    engine::GameObject& b = addBlock("Stone Block", engine::Vec3(me.x + c.distance, me.y, 0));
    b.setLayer(c.layer);
    run("frames 1");
    tap(b.transform().position().x, me.y);
    SCOPED_TRACE(testing::Message() << "distance " << c.distance << ", layer " << c.layer);
    EXPECT_EQ(!selected().is_null(), c.selected);
    EXPECT_EQ(mode(), c.selected ? "Minus" : "None");
    EXPECT_EQ(cues("BlockManipulation_Open"), c.selected ? 1 : 0);
  }
}

// (24, 26) ends the spawn plateau (free above and to the right); (14, 25) lies under the surface
// with neighbours on all four sides.
TEST_F(BlockSelectionTest, TheModeFollowsTheHeldBlockItemAndEnclosedBlocksOnlyBreak) {
  struct Case {
    float x, y;
    int blockItem;
    const char* mode;
    bool create;
  };
  const Case cases[] = {{24, 26, 1, "PlusMinus", true}, {24, 26, 0, "Minus", false}, {14, 25, 1, "Minus", false},
                        {14, 25, 0, "Minus", false}};
  for (const Case& c : cases) {
    standAt(c.x < 20 ? 13.8f : 21.5f);
    equipBlocks(c.blockItem, 5);
    tap(c.x, c.y);
    SCOPED_TRACE(testing::Message() << "block (" << c.x << ", " << c.y << "), block item " << c.blockItem);
    EXPECT_EQ(selected(), at(c.x, c.y));
    EXPECT_EQ(mode(), c.mode);
    EXPECT_EQ(interactable("UI_Button_CreateBlock"), c.create);
    EXPECT_TRUE(interactable("UI_Button_DestroyBlock"));
    EXPECT_TRUE(interactable("UI_Button_ExitBlockManipulation"));
  }
}

TEST_F(BlockSelectionTest, TheSelectedBlockIsGreyAndAnotherSelectionRepaintsBoth) {
  standAt(21.5f);
  const engine::Colour grey{0.5f, 0.5f, 0.5f, 1}, white{1, 1, 1, 1};
  tap(23, 26);
  EXPECT_EQ(colourAt(23, 26), grey);
  tap(23, 26);
  EXPECT_EQ(selected(), at(23, 26)) << "tapping it again keeps it";
  EXPECT_EQ(colourAt(23, 26), grey);
  EXPECT_EQ(cues("BlockManipulation_Open"), 2) << "the window is asked to open again";
  tap(24, 26);
  EXPECT_EQ(selected(), at(24, 26));
  EXPECT_EQ(colourAt(24, 26), grey);
  EXPECT_EQ(colourAt(23, 26), white);
  run("seconds 0.5\npress UI_Button_ExitBlockManipulation");
  EXPECT_EQ(mode(), "None");
  EXPECT_TRUE(selected().is_null());
  EXPECT_EQ(colourAt(24, 26), white);
  EXPECT_EQ(colourAt(22, 26), white) << "a block never selected keeps the shared look";
}

TEST_F(BlockSelectionTest, TapsOverTheInterfaceOrWithTheInventoryOpenSelectNothing) {
  standAt(21.5f);
  tap(23, 26);
  run("seconds 0.5");
  // (21, 25) lies within reach behind the open block window, at the bottom of the screen.
  auto window = engine().get<engine::Ui>().screenRect(*engine().world().find("UI_BlockManipulationWindow"));
  ASSERT_TRUE(window);
  const engine::Vec3 behind = engine::Camera::main(engine())->worldToScreenPoint(engine::Vec3(21, 25, -0.5f));
  ASSERT_TRUE(window->contains(engine::Vec2(behind))) << "the case needs the block behind the window";
  tap(21, 25);
  EXPECT_EQ(selected(), at(23, 26)) << "the tap went to the window";
  EXPECT_EQ(cues("BlockManipulation_Open"), 1);

  run("press UI_Button_ExitBlockManipulation\nseconds 0.5");
  openWindow();
  tap(23, 26);
  EXPECT_TRUE(selected().is_null()) << "while the inventory is open";
  EXPECT_EQ(cues("BlockManipulation_Open"), 1);
}

TEST_F(BlockSelectionTest, TheInventoryButtonClosesTheBlockWindowOnlyWhenAModeIsOn) {
  standAt(21.5f);
  run("press UI_Button_Inventory\nseconds 0.5\npress UI_Button_InventoryClose\nseconds 0.5");
  EXPECT_EQ(cues("BlockManipulation_Close"), 0) << "mode None: no block cue";
  tap(23, 26);
  run("seconds 0.5\npress UI_Button_Inventory");
  EXPECT_EQ(cues("BlockManipulation_Close"), 1);
  EXPECT_EQ(mode(), "None");
  EXPECT_TRUE(selected().is_null());
  EXPECT_EQ(colourAt(23, 26), (engine::Colour{1, 1, 1, 1}));
}

}  // namespace
