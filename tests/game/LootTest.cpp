// Loot boxes and the loot window in the real world scene: the seeded contents, entering and
// leaving, taking items into the inventory, the emptied box shrinking away, and the odd cases
// (no room, a box removed under the character, boxes that touch, presses that mean nothing).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "InventoryFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/frame/ScriptManager.h"
#include "game/frame/UIManager.h"
#include "game/loot/LootSystem.h"
#include "game/loot/LootSystem_LootBox.h"

using testing_support::InventoryFixture;

namespace {

// The box nearest the spawn point stands at x = 28, against a tree: walking right from the
// spawn point for 3.2 s ends inside it.
constexpr float nearBoxX = 28;

class LootTest : public InventoryFixture {
 protected:
  game::LootSystem_LootBox* boxAt(float x) {
    game::LootSystem_LootBox* found = nullptr;
    engine().world().forEachObject([&](engine::GameObject& o) {
      if (auto* box = o.getComponent<game::LootSystem_LootBox>(); box && o.transform().position().x == x) found = box;
    });
    return found;
  }
  game::LootSystem_LootBox& nearBox() { return *boxAt(nearBoxX); }
  // The box holds these slots (0: taken), as if some were taken already.
  static void lay(game::LootSystem_LootBox& box, std::vector<int> ids) {
    box.LootAmount(static_cast<int>(ids.size()));
    box.lootAmountInitial = static_cast<int>(std::count_if(ids.begin(), ids.end(), [](int id) { return id != 0; }));
    box.itemIds = std::move(ids);
  }
  // The near box's particle system on child 2 (the sparkles) or 3 (the glow).
  bool particlesPlaying(size_t child) {
    return nearBox().gameObject().transform().child(child)->gameObject().getComponent<engine::ParticleSystem>()->isPlaying();
  }
  game::LootSystem& lootSystem() { return *engine().world().find("Character")->getComponent<game::LootSystem>(); }

  void walkIntoNearBox() { run("key down D\nseconds 3.2\nkey up D\nseconds 0.6"); }
  void walkLeft(double seconds) { run("key down A\nseconds " + std::to_string(seconds) + "\nkey up A\nseconds 0.4"); }

  engine::GameObject* button(int k) {
    return game::ScriptManager::hub(engine().systems()).uiManager->lootButtons.at(static_cast<size_t>(k - 1)).get();
  }
  bool shown(int k) { return button(k)->activeInHierarchy(); }
  std::string iconOf(int k) {
    auto* image = button(k)->transform().child(0)->gameObject().getComponent<engine::UiImage>();
    return image && image->sprite() ? image->sprite()->name() : "<none>";
  }
  // The label under loot button k's icon.
  std::string unitsShown(int k) { return button(k)->transform().child(1)->gameObject().getComponent<engine::Text>()->text(); }
  nlohmann::json current() { return dump()["loot"]["current"]; }
  int boxCount() { return static_cast<int>(dump()["loot"]["boxes"].size()); }
  int amountOf(int id) {
    int n = 0;
    const nlohmann::json state = dump();
    for (const auto& s : state["inventory"]["slots"])
      if (s["id"] == id) n += s["amount"].get<int>();
    return n;
  }
};

// Fixed seeds, so the test cannot fail by chance: each world's four boxes hold 1 to 4 slots of
// ids 1 to 8, drawn anew on each load, and over the table every count and id comes up.
TEST_F(LootTest, SeededBoxesHoldOneToFourItemsOfIdsOneToEight) {
  std::set<int> counts, ids;
  std::vector<nlohmann::json> contents;
  for (uint64_t seed : {1u, 2u, 3u, 1u}) {
    ASSERT_TRUE(saveFile().write(named()).ok());
    startGame(engine::PlatformKind::desktop, seed);
    answerConsent();
    run("press UI_Button_LoadGame\nseconds 0.9");
    while (dump()["scene"] != "Scene_World_01") run("frames 1");
    run("frames 1");
    const nlohmann::json boxes = dump()["loot"]["boxes"];
    ASSERT_EQ(boxes.size(), 4u) << "one box at every X of the map";
    for (const auto& box : boxes) {
      const auto& slots = box["itemIds"];
      EXPECT_GE(slots.size(), 1u);
      EXPECT_LE(slots.size(), 4u);
      EXPECT_EQ(box["remaining"], slots.size()) << "seed " << seed;
      counts.insert(static_cast<int>(slots.size()));
      for (int id : slots) {
        EXPECT_GE(id, 1) << "seed " << seed;
        EXPECT_LE(id, 8) << "seed " << seed << ": the health pack never comes from a box";
        ids.insert(id);
      }
    }
    contents.push_back(boxes);
  }
  EXPECT_EQ(counts, (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(contents.front(), contents.back()) << "the same seed draws the same boxes";
  EXPECT_NE(contents[0], contents[1]);
}

TEST_F(LootTest, EnteringABoxOpensItAndShowsTheItemsStillInIt) {
  enterWorld();
  lay(nearBox(), {3, 0, 8});
  walkIntoNearBox();
  EXPECT_EQ(logged("sounds", "name", "LootBox_Open"), 1);
  EXPECT_EQ(logged("cues", "cue", "LootWindow_Enlarge"), 1);
  EXPECT_EQ(logged("cues", "cue", "InventoryButton_Close"), 1);
  EXPECT_EQ(logged("cues", "cue", "LootBoxTop_Open"), 1);
  EXPECT_TRUE(particlesPlaying(2))
      << "the sparkles";
  EXPECT_EQ(current(), 1);
  EXPECT_TRUE(shown(1));
  EXPECT_EQ(iconOf(1), "Torch");
  EXPECT_FALSE(shown(2)) << "its item was taken";
  EXPECT_TRUE(shown(3));
  EXPECT_EQ(iconOf(3), "Helmet");
  EXPECT_FALSE(shown(4));
  EXPECT_FALSE(shown(5));

  walkLeft(0.8);
  EXPECT_TRUE(current().is_null());
  EXPECT_EQ(logged("cues", "cue", "LootWindow_Shrink"), 1);
  EXPECT_EQ(logged("cues", "cue", "InventoryButton_Open"), 1);
  EXPECT_EQ(logged("cues", "cue", "LootBoxTop_Close"), 1);
  EXPECT_FALSE(particlesPlaying(2));
  EXPECT_TRUE(particlesPlaying(3))
      << "the glow goes on";
  for (int k = 1; k <= 5; ++k) EXPECT_FALSE(shown(k)) << k;
}

TEST_F(LootTest, TakingAnItemFillsTheInventoryOneOrABlockStackOfOneToThirtyOne) {
  enterWorld();
  clearSlots();
  lay(nearBox(), {2, 1, 7});
  walkIntoNearBox();
  run("clear-log\npress UI_Button_Loot1\nseconds 0.5");
  EXPECT_EQ(amountOf(2), 1);
  EXPECT_EQ(logged("sounds", "name", "LootBox_TakeItem"), 1);
  EXPECT_EQ(logged("cues", "element", "lootButtons[0]"), 1);
  EXPECT_FALSE(shown(1)) << "the shrink cue leaves it inactive";
  EXPECT_EQ(button(1)->transform().localScale(), engine::Vec3(1, 1, 1)) << "and whole again for the next time";
  EXPECT_EQ(dump()["loot"]["boxes"][1]["itemIds"], nlohmann::json::array({0, 1, 7}));
  EXPECT_EQ(dump()["loot"]["boxes"][1]["remaining"], 2);

  run("press UI_Button_Loot2\nseconds 0.5");
  const int grass = amountOf(1);
  EXPECT_GE(grass, 1);
  EXPECT_LE(grass, 31);
  EXPECT_EQ(dump()["loot"]["boxes"][1]["remaining"], 1);

  // Many more stacks of the grass block button 2 shows, straight through its operation.
  std::set<int> stacks;
  for (int i = 0; i < 40; ++i) {
    clearSlots();
    lay(nearBox(), {0, 1, 7});
    lootSystem().LootButton2();
    const int n = amountOf(1);
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 31);
    stacks.insert(n);
  }
  EXPECT_GT(stacks.size(), 3u) << "the stack's size is drawn each time";
}

// Under each icon the number of units the button hands out, painted: one of a sword, the
// stack a block item comes as, and taking gives exactly that.
TEST_F(LootTest, EachButtonShowsUnderItsIconTheUnitsItHandsOut) {
  enterWorld();
  clearSlots();
  lay(nearBox(), {2, 1, 4});
  walkIntoNearBox();
  engine::Ui& ui = engine().get<engine::Ui>();
  const auto& quads = ui.drawList().quads;
  std::vector<int> shownUnits;
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE("loot button " + std::to_string(k));
    const engine::GameObject& icon = button(k)->transform().child(0)->gameObject();
    const engine::GameObject& amount = button(k)->transform().child(1)->gameObject();
    const std::string text = unitsShown(k);
    ASSERT_FALSE(text.empty());
    shownUnits.push_back(std::stoi(text));
    EXPECT_TRUE(std::any_of(quads.begin(), quads.end(), [&](const engine::UiQuad& q) { return q.element == &amount; }))
        << "painted";
    EXPECT_GT(ui.screenRect(amount)->centre().y, ui.screenRect(icon)->centre().y) << "under the icon";
  }
  EXPECT_EQ(shownUnits[0], 1) << "a sword";
  for (int units : {shownUnits[1], shownUnits[2]}) {
    EXPECT_GE(units, 1);
    EXPECT_LE(units, 31);
  }
  run("press UI_Button_Loot1\npress UI_Button_Loot2\npress UI_Button_Loot3\nseconds 0.5");
  EXPECT_EQ(amountOf(2), shownUnits[0]);
  EXPECT_EQ(amountOf(1), shownUnits[1]);
  EXPECT_EQ(amountOf(4), shownUnits[2]);
}

TEST_F(LootTest, TheLastItemShrinksTheBoxWhichIsGoneThreeSecondsLaterWithTheWindowOpenUntilThen) {
  enterWorld();
  lay(nearBox(), {0, 8});
  auto& chime = *nearBox().gameObject().getComponent<engine::AudioSource>();
  EXPECT_TRUE(chime.isPlaying());
  EXPECT_GT(chime.volume(), 0.5f);
  walkIntoNearBox();
  run("clear-log\npress UI_Button_Loot2");
  EXPECT_EQ(logged("sounds", "name", "LootBox_TakeItem"), 1);
  EXPECT_EQ(logged("cues", "cue", "LootBox_Shrink"), 1);
  EXPECT_EQ(dump()["loot"]["boxes"][1]["remaining"], 0);
  EXPECT_FALSE(particlesPlaying(2));
  run("seconds 0.2");
  EXPECT_EQ(chime.volume(), 0) << "silent within 0.2 s";
  run("seconds 2.6");
  EXPECT_EQ(boxCount(), 4);
  EXPECT_EQ(current(), 1) << "the window stays open over the empty box";
  EXPECT_EQ(logged("cues", "cue", "LootWindow_Shrink"), 0);
  run("seconds 0.3");
  EXPECT_EQ(boxCount(), 3) << "gone 3.0 s after it was emptied";
  // The character stood in it: the window closes as on leaving, never left over a box that is gone.
  EXPECT_TRUE(current().is_null());
  EXPECT_EQ(logged("cues", "cue", "LootWindow_Shrink"), 1);
  EXPECT_EQ(logged("cues", "cue", "InventoryButton_Open"), 1);
  walkLeft(0.8);
  EXPECT_EQ(logged("cues", "cue", "LootWindow_Shrink"), 1) << "nothing more to close";
}

TEST_F(LootTest, WalkingOutOfAnEmptiedBoxClosesTheWindowWhileItShrinks) {
  enterWorld();
  lay(nearBox(), {5});
  walkIntoNearBox();
  run("clear-log\npress UI_Button_Loot1\nseconds 0.5");
  walkLeft(0.8);
  EXPECT_TRUE(current().is_null());
  EXPECT_EQ(logged("cues", "cue", "LootWindow_Shrink"), 1);
  EXPECT_EQ(boxCount(), 4) << "still shrinking";
  run("seconds 2.5");
  EXPECT_EQ(boxCount(), 3);
  EXPECT_EQ(logged("cues", "cue", "LootWindow_Shrink"), 1);
}

TEST_F(LootTest, AnObjectNamedOtherThanLootBoxOpensNothingWhateverItsTag) {
  enterWorld();
  nearBox().gameObject().setName("Crate");
  nearBox().gameObject().setTag("LootBox");
  walkIntoNearBox();
  EXPECT_EQ(logged("sounds", "name", "LootBox_Open"), 0);
  EXPECT_TRUE(dump()["log"]["cues"].empty());
  EXPECT_TRUE(current().is_null());
  walkLeft(0.8);
  EXPECT_TRUE(dump()["log"]["cues"].empty()) << "nor does leaving it";
}

TEST_F(LootTest, AnItemWithoutRoomStaysInTheBoxWithARefusal) {
  enterWorld();
  for (int i = 0; i < 27; ++i) put(i, 2, 1);
  lay(nearBox(), {8, 1});
  walkIntoNearBox();
  run("clear-log\npress UI_Button_Loot1\nseconds 0.5");
  EXPECT_EQ(logged("sounds", "name", "Inventory_SlotPress"), 1);
  EXPECT_EQ(logged("sounds", "name", "LootBox_TakeItem"), 0);
  EXPECT_EQ(logged("cues", "element", "lootButtons[0]"), 0);
  EXPECT_TRUE(shown(1)) << "the item is still there to take";
  EXPECT_EQ(dump()["loot"]["boxes"][1]["itemIds"], nlohmann::json::array({8, 1}));
  EXPECT_EQ(dump()["loot"]["boxes"][1]["remaining"], 2);

  // A block stack keeps the units that found room; the rest stay in the box.
  put(26, 1, 63);
  run("clear-log\npress UI_Button_Loot2\nseconds 0.5");
  EXPECT_EQ(slot(26)["amount"], 64);
  EXPECT_EQ(logged("sounds", "name", "Inventory_SlotPress"), 1);
  EXPECT_TRUE(shown(2));
  EXPECT_EQ(iconOf(2), "Grass Block");
  EXPECT_EQ(dump()["loot"]["boxes"][1]["itemIds"], nlohmann::json::array({8, 1}));

  put(0, 0, 0);
  run("clear-log\npress UI_Button_Loot1\nseconds 0.5");
  EXPECT_EQ(slot(0)["id"], 8) << "with room, the helmet comes";
  EXPECT_EQ(logged("sounds", "name", "LootBox_TakeItem"), 1);
  EXPECT_EQ(dump()["loot"]["boxes"][1]["remaining"], 1);
}

// A block stack that only partly fits: the units that fit go in, the box keeps the rest, and
// once there is room the same button gives exactly the rest, not a new stack. Seed 44 draws the
// near box's grass a stack of more than 4; the player in the report held 26 wood blocks and 60
// grass, and equipped the 64 to make room.
TEST_F(LootTest, ABlockStackThatPartlyFitsLeavesTheRestInTheBoxAndGivesNoMore) {
  constexpr uint64_t seed = 44;
  loadIntoWorld(named(), engine::PlatformKind::desktop, seed);
  clearSlots();
  lay(nearBox(), {1});
  walkIntoNearBox();
  run("press UI_Button_Loot1\nseconds 0.5");
  const int stack = amountOf(1);
  ASSERT_GT(stack, 4) << "the seed's stack, with room for all of it";

  loadIntoWorld(named(), engine::PlatformKind::desktop, seed);
  for (int i = 0; i < 26; ++i) put(i, 5, 1);
  put(26, 1, 60);
  lay(nearBox(), {1});
  walkIntoNearBox();
  run("clear-log\npress UI_Button_Loot1\nseconds 0.5");
  EXPECT_EQ(slot(26)["amount"], 64) << "4 fit";
  EXPECT_EQ(logged("sounds", "name", "Inventory_SlotPress"), 1);
  EXPECT_TRUE(shown(1)) << "the rest stays";
  EXPECT_EQ(unitsShown(1), std::to_string(stack - 4)) << "and its button says how many";

  walkLeft(0.8);
  openWindow();
  pressSlotThen(26, "UI_Button_Use");
  run("press UI_Button_InventoryClose\nseconds 0.6");
  ASSERT_EQ(equipment("block")["amount"], 64);
  walkIntoNearBox();
  EXPECT_EQ(unitsShown(1), std::to_string(stack - 4));
  run("clear-log\npress UI_Button_Loot1\nseconds 0.5");
  EXPECT_EQ(amountOf(1), stack - 4) << "the rest, and no more";
  EXPECT_EQ(logged("sounds", "name", "LootBox_TakeItem"), 1);
  EXPECT_FALSE(shown(1));
  EXPECT_EQ(dump()["loot"]["boxes"][1]["itemIds"], nlohmann::json::array({0}));
  EXPECT_EQ(dump()["loot"]["boxes"][1]["remaining"], 0);
}

TEST_F(LootTest, PressesOnHiddenButtonsOrTakenSlotsDoNothing) {
  enterWorld();
  clearSlots();
  lay(nearBox(), {3, 0});
  lootSystem().LootButton1();  // no box shown yet
  EXPECT_EQ(amountOf(3), 0);
  walkIntoNearBox();
  run("clear-log");
  lootSystem().LootButton2();  // a taken slot
  lootSystem().LootButton3();  // past the box's slots: its id is left from no box at all
  lootSystem().LootButton5();
  EXPECT_NE(failure("press UI_Button_Loot2"), "") << "hidden, so nothing to press";
  EXPECT_TRUE(dump()["log"]["sounds"].empty());
  EXPECT_TRUE(dump()["log"]["cues"].empty());
  EXPECT_EQ(dump()["loot"]["boxes"][1]["itemIds"], nlohmann::json::array({3, 0}));
  for (int i = 0; i < 27; ++i) EXPECT_EQ(slot(i)["id"], 0);
  run("press UI_Button_Loot1\nframes 2");
  lootSystem().LootButton1();  // pressed again while it shrinks
  EXPECT_EQ(amountOf(3), 1);
  EXPECT_EQ(logged("sounds", "name", "LootBox_TakeItem"), 1);
}

// A second box set down touching the near one, on its left: walking right passes through it
// into the near box, and back.
TEST_F(LootTest, TwoTouchingBoxesKeepTheWindowOnTheBoxTheCharacterIsIn) {
  enterWorld();
  game::LootSystem_LootBox& left = *boxAt(45);
  left.gameObject().transform().setPosition({nearBoxX - 1, 25.5f, 0});
  lay(left, {6});
  lay(nearBox(), {7, 2});
  walkIntoNearBox();
  const auto indexOf = [&](game::LootSystem_LootBox& box) {
    const auto boxes = dump()["loot"]["boxes"];
    for (size_t i = 0; i < boxes.size(); ++i)
      if (boxes[i]["position"][0] == box.gameObject().transform().position().x) return nlohmann::json(i);
    return nlohmann::json(nullptr);
  };
  EXPECT_EQ(current(), indexOf(nearBox()));
  EXPECT_EQ(logged("cues", "cue", "LootWindow_Enlarge"), 1) << "the window opened once, then turned to the near box";
  EXPECT_EQ(logged("cues", "cue", "LootWindow_Shrink"), 0);
  EXPECT_TRUE(shown(1));
  EXPECT_TRUE(shown(2));
  EXPECT_EQ(iconOf(1), "Chest Plate");
  EXPECT_EQ(iconOf(2), "Sword");

  walkLeft(0.22);
  EXPECT_EQ(current(), indexOf(left)) << "in both, back in the left one";
  EXPECT_EQ(iconOf(1), "Leaves");
  EXPECT_FALSE(shown(2)) << "the left box has one slot";
  EXPECT_EQ(logged("cues", "cue", "LootWindow_Shrink"), 0);

  walkLeft(0.8);
  EXPECT_TRUE(current().is_null());
  EXPECT_EQ(logged("cues", "cue", "LootWindow_Shrink"), 1);
  for (int k = 1; k <= 5; ++k) EXPECT_FALSE(shown(k)) << k;
}

}  // namespace
