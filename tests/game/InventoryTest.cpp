// The inventory in the real world scene: stacking, the debug key, the window and its selection,
// equipment with the worn objects, health packs, deleting, and the player's odd presses.
#include <gtest/gtest.h>

#include <algorithm>

#include "InventoryFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Ui.h"

using testing_support::InventoryFixture;

namespace {

// Plays the inventory in the running world, mostly through its buttons, and checks the slots,
// places, worn objects, sounds, cues and what is painted. Slots are usually laid out with put(),
// which writes the records directly, so neither sounds nor the stacking rules are involved until a
// button or AddItem acts. The usual path is to open the window, select a slot, and press Use or
// Delete, both of which act on the selected slot. Sounds and cues add up until clear-log runs, so
// the place of each clear decides what a count covers.
class InventoryTest : public InventoryFixture {};

// index counts from 0, as put() and slot() do, whereas the slot objects are named from UI_Slot_1.
struct Stack {
  int index, id, amount;
};

// AddItem adds one unit and returns the index of the slot that took it. With 64 and 10 of item 4
// in slots 0 and 1, the full stack is passed over, slot 1 rises to 11 and the result is 1. An item
// that does not stack goes to the first free slot even when its like lies further down.
TEST_F(InventoryTest, AddItemMergesIntoStacksBelowTheLimitBeforeAFreeSlot) {
  enterWorld();
  struct Case {
    const char* what;
    std::vector<Stack> before;
    int id;
    int result;
    std::vector<Stack> after;  // slots that change or must not
  } cases[] = {
      {"into an empty inventory", {}, 1, 0, {{0, 1, 1}}},
      {"onto a stack further down, not the free slot above", {{3, 1, 5}}, 1, 3, {{3, 1, 6}, {0, 0, 0}}},
      {"past a full stack onto the next", {{0, 4, 64}, {1, 4, 10}}, 4, 1, {{0, 4, 64}, {1, 4, 11}}},
      {"a full stack starts a new one in the first free slot", {{0, 4, 64}, {2, 1, 3}}, 4, 1, {{1, 4, 1}}},
      {"a second sword takes a slot of its own", {{0, 2, 1}}, 2, 1, {{0, 2, 1}, {1, 2, 1}}},
      {"a health pack never stacks", {{4, 9, 1}}, 9, 0, {{0, 9, 1}, {4, 9, 1}}},
  };
  for (const Case& c : cases) {
    // The cases share one world, so each has to start from empty slots.
    clearSlots();
    for (const Stack& s : c.before) put(s.index, s.id, s.amount);
    EXPECT_EQ(inventory().AddItem(c.id), c.result) << c.what;
    for (const Stack& s : c.after) {
      EXPECT_EQ(slot(s.index)["id"], s.id) << c.what << ", slot " << s.index;
      EXPECT_EQ(slot(s.index)["amount"], s.amount) << c.what << ", slot " << s.index;
    }
  }
}

TEST_F(InventoryTest, ANewSlotRecordCarriesTheDatabaseItem) {
  enterWorld();
  // The list counts from 0 and ids from 1, so id 6 stands at index 5; byId() takes the id itself.
  const game::Inventory_Item& leaves = database().itemsDatabase.at(5);
  EXPECT_EQ(leaves.itemID, 6);
  EXPECT_FLOAT_EQ(leaves.blockHardness, 0.6f);
  ASSERT_EQ(inventory().AddItem(2), 0);
  const game::Inventory_Item& sword = inventory().items[0];
  EXPECT_EQ(sword.itemName, "Sword");
  EXPECT_EQ(sword.itemDesc, "A shiny sword.");
  EXPECT_EQ(sword.itemType, game::ItemType::rightHand);
  EXPECT_EQ(sword.destroyRating, 5);
  EXPECT_FALSE(sword.stackable);
  EXPECT_EQ(sword.slotAmount, 1);
  ASSERT_TRUE(sword.itemIcon);
  EXPECT_EQ(sword.itemIcon->name(), "Sword");
  ASSERT_TRUE(sword.physicalItem) << "the worn template of the sword";
  for (const game::Inventory_Item& item : database().itemsDatabase) EXPECT_TRUE(item.itemIcon) << item.itemName;
}

TEST_F(InventoryTest, AFullInventoryOrAnUnknownIdChangesNothing) {
  enterWorld();
  // Even slots get a full stack of item 1 and odd slots a single sword, so there is neither a free
  // slot nor a stack with room.
  for (int i = 0; i < 27; ++i) put(i, i % 2 ? 2 : 1, i % 2 ? 1 : 64);
  const auto before = dump()["inventory"]["slots"];
  // 27, one past the last index, is the answer when there is no room. Item 1 stacks but finds only
  // full stacks, while items 2 and 9 would each need a free slot.
  for (int id : {1, 2, 9}) EXPECT_EQ(inventory().AddItem(id), 27) << id;
  EXPECT_EQ(dump()["inventory"]["slots"], before);
  clearSlots();
  put(0, 3, 1);
  // An unknown id still returns the first free slot, here 1 because slot 0 is held. A result below
  // 27 therefore does not prove that something was added, and callers must not read it so.
  for (int id : {0, -1, 10}) EXPECT_EQ(inventory().AddItem(id), 1) << "the first free slot, left empty: " << id;
  EXPECT_EQ(slot(1)["id"], 0);
  EXPECT_EQ(slot(0)["id"], 3);
}

TEST_F(InventoryTest, TheOneKeyAddsEveryItemOnlyInTheAuthoringEnvironment) {
  enterWorld(named(), engine::PlatformKind::editor);
  // One press adds one of each id from 1 to 9, and in an empty inventory id n lands in slot n - 1.
  run("key tap 1");
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(slot(i)["id"], i + 1);
    EXPECT_EQ(slot(i)["amount"], 1);
  }
  run("key tap 1");
  // On the second press ids 1, 4, 5 and 6 join their stacks at indexes 0, 3, 4 and 5. The other
  // five each take a new slot, 9 to 13, so slot 14 is the first one left empty.
  for (int block : {0, 3, 4, 5}) EXPECT_EQ(slot(block)["amount"], 2) << block;
  const int second[] = {2, 3, 7, 8, 9};  // the five that do not stack, in id order
  for (int k = 0; k < 5; ++k) EXPECT_EQ(slot(9 + k)["id"], second[k]);
  EXPECT_EQ(slot(14)["id"], 0);
  for (auto platform : {engine::PlatformKind::desktop, engine::PlatformKind::phone}) {
    enterWorld(named(), platform);
    run("key tap 1");
    EXPECT_EQ(slot(0)["id"], 0) << "an installed game has no debug key";
  }
}

TEST_F(InventoryTest, OpeningTheWindowZoomsAndStopsTheCharacter) {
  enterWorld();
  run("seconds 2\nexpect /inventory/open false\nexpect /camera/zoomed false\nexpect /character/canMove true");
  run("press UI_Button_Inventory\nexpect /inventory/open true\nexpect /camera/zoomed true\nexpect /character/canMove false");
  EXPECT_EQ(logged("sounds", "name", "Inventory_Open"), 1);
  EXPECT_EQ(logged("cues", "cue", "InventoryWindow_Open"), 1);
  // The button's cues run opposite to the window's: it closes as the window opens, and opens again
  // as the window closes.
  EXPECT_EQ(logged("cues", "cue", "InventoryButton_Close"), 1);
  const auto where = dump()["character"]["position"];
  // D stays down for half a second with the window open. The position is compared with the one
  // noted right after opening, so the key must not move the character at all.
  run("seconds 0.6\nkey down D\nseconds 0.5\nkey up D\nexpect /character/movementInt 0");
  EXPECT_NEAR(dump()["character"]["position"][0].get<float>(), where[0].get<float>(), 1e-3) << "held still";
  run("press UI_Button_InventoryClose\nexpect /inventory/open false\nexpect /camera/zoomed false\nexpect /character/canMove true");
  EXPECT_EQ(logged("cues", "cue", "InventoryWindow_Close"), 1);
  EXPECT_EQ(logged("cues", "cue", "InventoryButton_Open"), 1);
  EXPECT_EQ(logged("cues", "element", "moveLeftButton"), 0) << "no move-button cues on a desktop";
}

TEST_F(InventoryTest, OnPhonesTheWindowHidesAndRestoresTheMoveButtons) {
  enterWorld(named(), engine::PlatformKind::phone);
  run("seconds 1");
  openWindow();
  // These cues are named for the move buttons, not for the window, so they close when the window
  // opens.
  for (const char* cue : {"MoveLeftButton_Close", "MoveRightButton_Close", "JumpButton_Close"})
    EXPECT_EQ(logged("cues", "cue", cue), 1) << cue;
  run("press UI_Button_InventoryClose");
  for (const char* cue : {"MoveLeftButton_Open", "MoveRightButton_Open", "JumpButton_Open"})
    EXPECT_EQ(logged("cues", "cue", cue), 1) << cue;
}

// A second press while the button slides away (a double-click) flips the window back: whatever
// the presses, the inventory button shows exactly while the window is closed, and on phones the
// move buttons with it.
TEST_F(InventoryTest, DoubleClicksLeaveTheInventoryButtonShownWhileTheWindowIsClosed) {
  // open is the state expected once the presses are done. Each press flips the window: two presses
  // from closed end closed, and open, close and a further press end open.
  struct Case {
    const char* presses;
    bool open;
  } cases[] = {
      {"press UI_Button_Inventory\npress UI_Button_Inventory", false},
      {"press UI_Button_Inventory\nseconds 0.6\npress UI_Button_InventoryClose\npress UI_Button_InventoryClose", true},
  };
  for (auto platform : {engine::PlatformKind::desktop, engine::PlatformKind::phone}) {
    enterWorld(named(), platform);
    run("seconds 1");
    for (const Case& c : cases) {
      run(c.presses);
      // The window and buttons are given time to come to rest before their visibility is read.
      run("seconds 1");
      const std::string what = std::string(c.presses) + (platform == engine::PlatformKind::phone ? " on a phone" : "");
      EXPECT_EQ(dump()["inventory"]["open"], c.open) << what;
      engine::Ui& ui = engine().get<engine::Ui>();
      EXPECT_EQ(ui.isVisible(*engine().world().find("UI_Button_Inventory")), !c.open) << what;
      if (platform == engine::PlatformKind::phone) {
        EXPECT_EQ(ui.isVisible(*engine().world().find("UI_Button_MoveLeft")), !c.open) << what;
      }
    }
    // The last case leaves the window open. Closing and opening it once more, each from rest,
    // shows that both buttons still answer as usual after the double-clicks.
    run("press UI_Button_InventoryClose\nseconds 1\npress UI_Button_Inventory\nexpect /inventory/open true");
  }
}

// Climbs from o through its parents, o itself included, until root is met. A null o, as for a quad
// that belongs to no element, is under nothing.
bool isUnder(const engine::GameObject* o, const engine::GameObject& root) {
  for (const engine::Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

// The save button peeks out above the open window: a save made from there says so over the window.
TEST_F(InventoryTest, ASaveMadeWithTheWindowOpenSaysSoAboveIt) {
  enterWorld();
  openWindow();
  engine::Ui& ui = engine().get<engine::Ui>();
  const engine::GameObject& window = *engine().world().find("UI_InventoryWindow");
  const engine::GameObject& message = *engine().world().find("UI_Text_Saved");
  const engine::UiRect windowRect = *ui.screenRect(window);
  const engine::UiRect save = *ui.screenRect(*engine().world().find("UI_Button_Save"));
  // The click below is aimed between these two tops, so without a strip above the window it would
  // miss the button and the test has to end here.
  ASSERT_LT(save.min.y, windowRect.min.y) << "the save button's top is clear of the window";
  // Clicks the middle of the visible strip, halfway between the button's top and the window's,
  // with y growing downwards. For tops at 100 and 120 the click goes to 110.
  run("click " + std::to_string(save.centre().x) + " " + std::to_string((save.min.y + windowRect.min.y) / 2) +
      "\nseconds 0.6\npress UI_Button_SaveYes\nseconds 0.5");
  ASSERT_TRUE(dump()["saveFileExists"]);
  EXPECT_TRUE(dump()["inventory"]["open"]);
  EXPECT_TRUE(ui.screenRect(message)->overlaps(windowRect)) << "the message stands over the window";
  // Quads are painted in list order, so a later one covers an earlier one. firstOfMessage starts
  // at the size of the list and keeps that value if the message has no quad at all.
  const auto& quads = ui.drawList().quads;
  size_t lastOfWindow = 0, firstOfMessage = quads.size();
  float messageAlpha = 0;
  for (size_t i = 0; i < quads.size(); ++i) {
    if (isUnder(quads[i].element, window)) lastOfWindow = i;
    if (isUnder(quads[i].element, message)) {
      firstOfMessage = std::min(firstOfMessage, i);
      messageAlpha = std::max(messageAlpha, quads[i].colour.a);
    }
  }
  ASSERT_LT(firstOfMessage, quads.size()) << "the message is painted";
  EXPECT_GT(messageAlpha, 0.9f) << "and shown";
  // The message's first quad comes after the window's last, so no part of the window can cover any
  // part of the message.
  EXPECT_GT(firstOfMessage, lastOfWindow) << "above the inventory window";
}

// The pressed slot is ringed, full or empty, until another is pressed; before any press none is.
TEST_F(InventoryTest, TheSelectedSlotIsHighlighted) {
  enterWorld();
  put(0, 2, 1);
  put(4, 1, 12);
  openWindow();
  engine::Ui& ui = engine().get<engine::Ui>();
  // Names the slots whose Selected child is painted with some opacity. std::unique drops only
  // neighbouring repeats, which is enough as long as the quads of one ring follow each other in
  // the list.
  const auto ringed = [&] {
    std::vector<std::string> slots;
    for (const engine::UiQuad& q : ui.drawList().quads)
      if (q.element && q.element->name() == "Selected" && q.colour.a > 0)
        slots.push_back(q.element->transform().parent()->gameObject().name());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    return slots;
  };
  EXPECT_EQ(ringed(), std::vector<std::string>{}) << "nothing selected yet";
  // The steps build on each other, so each also shows that the earlier ring is gone. UI_Slot_5 and
  // UI_Slot_1 hold items and UI_Slot_9 is empty; the last step empties UI_Slot_1 while it is
  // selected.
  const struct {
    const char* press;
    const char* ringed;
  } steps[] = {{"press UI_Slot_5", "UI_Slot_5"}, {"press UI_Slot_1", "UI_Slot_1"}, {"press UI_Slot_9", "UI_Slot_9"},
               {"press UI_Slot_1\npress UI_Button_Use", "UI_Slot_1"}};
  for (const auto& step : steps) {
    run(std::string(step.press) + "\nframes 1");
    EXPECT_EQ(ringed(), std::vector<std::string>{step.ringed}) << step.press;
  }
  EXPECT_EQ(slot(0)["id"], 0) << "the sword went to the hand; its emptied slot stays selected";
  const engine::GameObject& first = *engine().world().find("UI_Slot_1");
  const engine::UiRect ring = *ui.screenRect(first.transform().find("Selected")->gameObject());
  const engine::UiRect box = *ui.screenRect(first);
  EXPECT_TRUE(ring.min.x < box.min.x && ring.min.y < box.min.y && ring.max.x > box.max.x && ring.max.y > box.max.y)
      << "round the slot";
}

TEST_F(InventoryTest, SlotsShowIconsAndAmountsOfWhatTheyHold) {
  enterWorld();
  put(0, 2, 1);
  put(1, 4, 12);
  // put() changes only the records; the icons and numbers follow when a frame runs.
  run("frames 1");
  auto* window = engine().world().find("UI_InventoryWindow");
  // Takes the slot number from 1, as the objects are named. The path goes through the slot because
  // each slot has its own Icon and Amount child.
  auto icon = [&](int slotNumber) {
    return window->transform().find("UI_Slot_" + std::to_string(slotNumber) + "/Icon")->gameObject().getComponent<engine::UiImage>();
  };
  auto amount = [&](int slotNumber) {
    return window->transform().find("UI_Slot_" + std::to_string(slotNumber) + "/Amount")->gameObject().getComponent<engine::Text>();
  };
  EXPECT_TRUE(icon(1)->enabled());
  EXPECT_EQ(icon(1)->sprite()->name(), "Sword");
  // A single unit of an item that does not stack shows its icon only.
  EXPECT_FALSE(amount(1)->enabled()) << "no number on a sword";
  EXPECT_TRUE(amount(2)->enabled());
  EXPECT_EQ(amount(2)->text(), "12");
  EXPECT_FALSE(icon(3)->enabled()) << "an empty slot";
}

TEST_F(InventoryTest, TheTooltipShowsTheSelectionAndNullOnceItsSlotIsEmpty) {
  enterWorld();
  put(1, 8, 1);
  openWindow();
  EXPECT_EQ(textOf("UI_Text_TooltipName"), "Null");
  EXPECT_EQ(textOf("UI_Text_TooltipDescription"), "Please make a selection from the inventory above.");
  run("press UI_Slot_5\nframes 1");
  EXPECT_EQ(logged("sounds", "name", "Inventory_SlotPress"), 1);
  EXPECT_EQ(textOf("UI_Text_TooltipName"), "Null") << "an empty slot";
  // Index 1 holds the helmet. Use moves it to the head, which leaves the selected slot empty but
  // still selected.
  pressSlotThen(1, "UI_Button_Use");
  run("frames 1\nexpect /inventory/selectedIndex 1");
  EXPECT_EQ(textOf("UI_Text_TooltipName"), "Null") << "equipped: its slot is empty";
  EXPECT_EQ(engine().world().find("UI_Image_TooltipIcon")->getComponent<engine::UiImage>()->sprite()->name(), "Icon_NoSelection");
  // The sword fills slot 0, so AddItem finds its first free slot at index 1, the selected one. The
  // tooltip must then show the new item without another press.
  put(0, 2, 1);
  inventory().AddItem(9);
  run("frames 1");
  EXPECT_EQ(textOf("UI_Text_TooltipName"), "Health Pack") << "the selection stays on the slot";
  EXPECT_EQ(textOf("UI_Text_TooltipDescription"), "Heal yourself!");
}

// One place with an item that fits it. The worn name ends in "(Clone)" because the object in the
// world is an instance of the item's template.
struct PlaceCase {
  int id;
  const char* place;
  const char* button;
  const char* point;  // "" for the block place
  const char* worn;
};

TEST_F(InventoryTest, EachPlaceIsEquippedWithItsWornObjectAndTakenOffAgain) {
  const PlaceCase cases[] = {
      {8, "head", "UI_Button_HeadItem", "Head/HeadPosition", "Helmet(Clone)"},
      {7, "torso", "UI_Button_TorsoItem", "Torso/TorsoPosition", "Chest Plate(Clone)"},
      {2, "rightHand", "UI_Button_RightHandItem", "RightArm/RightHandPosition", "Sword(Clone)"},
      {3, "leftHand", "UI_Button_LeftHandItem", "LeftArm/LeftHandPosition", "Torch(Clone)"},
      {5, "block", "UI_Button_BlockItem", "", ""},
  };
  enterWorld();
  openWindow();
  for (const PlaceCase& c : cases) {
    // The item taken off in the previous case lies in slot 0 and has to go before the next one.
    clearSlots();
    // The block place takes a whole stack, so 40 units must move together there and back; the
    // other places hold one.
    put(4, c.id, c.id == 5 ? 40 : 1);
    run("clear-log");
    pressSlotThen(4, "UI_Button_Use");
    EXPECT_EQ(logged("sounds", "name", "Inventory_Equip"), 1) << c.place;
    EXPECT_EQ(slot(4)["id"], 0) << c.place;
    EXPECT_EQ(equipment(c.place)["id"], c.id) << c.place;
    EXPECT_EQ(equipment(c.place)["amount"], c.id == 5 ? 40 : 1) << c.place;
    // The block place has no attachment point, so its empty string skips the checks of a worn
    // object.
    if (*c.point) {
      EXPECT_EQ(wornAt(c.point), std::vector<std::string>{c.worn}) << c.place;
      const auto at = engine().world().find("Character")->transform().find(c.point);
      EXPECT_LT(glm::length(at->child(0)->position() - at->position()), 1e-4) << c.place << " hangs at the point";
    }
    run("press " + std::string(c.button) + "\nframes 1");
    EXPECT_EQ(equipment(c.place)["id"], 0) << c.place;
    // Taking off does not return the item to slot 4, where it came from: slot 0 is free and comes
    // first.
    EXPECT_EQ(slot(0)["id"], c.id) << c.place << " back in the first free slot";
    EXPECT_EQ(slot(0)["amount"], c.id == 5 ? 40 : 1) << c.place;
    if (*c.point) {
      EXPECT_TRUE(wornAt(c.point).empty()) << c.place << ": the worn object is destroyed";
    }
  }
}

TEST_F(InventoryTest, WornObjectsMoveWithTheCharacterAndTheTorchChangesItsAnimations) {
  enterWorld();
  put(0, 3, 1);
  openWindow();
  pressSlotThen(0, "UI_Button_Use");
  run("press UI_Button_InventoryClose\nseconds 2");
  EXPECT_EQ(dump()["character"]["animState"], "Anim_Idle_Torch");
  // The torch is looked up by its instance name, which is in the world only while it is worn.
  engine::Transform* torch = engine().world().find("Torch(Clone)") ? &engine().world().find("Torch(Clone)")->transform() : nullptr;
  ASSERT_NE(torch, nullptr);
  const engine::Vec3 before = torch->position();
  run("key down D\nseconds 0.5\nexpect /character/animState \"Anim_Run_Torch\"\nkey up D\nframes 1");
  // Half a second of running has to carry the torch more than 1.5 units along x, so one left
  // behind at its old position fails.
  EXPECT_GT(torch->position().x, before.x + 1.5f) << "carried along";
}

// Use on an item whose place is held is refused with the inventory's refusal tick.
TEST_F(InventoryTest, AHeldPlaceIsNeverSwappedAndTakingOffAnEmptyPlaceChangesNothing) {
  enterWorld();
  openWindow();
  // A helmet, a sword, a torch and a stack of grass: one of each into its place (the torso
  // place stays empty for the take-off below).
  for (int id : {8, 2, 3, 1}) {
    // Two alike lie in slots 0 and 1: the first fills the place and the second is then refused.
    // The next round overwrites the refused one in slot 1.
    put(0, id, id == 1 ? 20 : 1);
    put(1, id, id == 1 ? 20 : 1);
    pressSlotThen(0, "UI_Button_Use");
    // The log is cleared after the slot is selected, because selecting plays Inventory_SlotPress
    // too. The one counted below is then the refusal alone.
    run("press UI_Slot_2\nclear-log\npress UI_Button_Use");
    EXPECT_EQ(logged("sounds", "name", "Inventory_Equip"), 0) << "id " << id;
    EXPECT_EQ(logged("sounds", "name", "Inventory_SlotPress"), 1) << "the refusal, id " << id;
    EXPECT_EQ(slot(1)["id"], id) << "the second one stays";
  }
  EXPECT_EQ(wornAt("Head/HeadPosition").size(), 1u);
  // The whole inventory is compared, so the press may change neither slots nor places nor the
  // selection.
  const auto before = dump()["inventory"];
  run("clear-log\npress UI_Button_TorsoItem");
  EXPECT_EQ(logged("sounds", "name", "Inventory_SlotPress"), 1);
  EXPECT_EQ(dump()["inventory"], before);
}

TEST_F(InventoryTest, TakingOffMergesIntoStacksAndKeepsWhatFindsNoRoom) {
  enterWorld();
  openWindow();
  // 40 Grass Blocks off, a stack of 50 in slot 2 and slot 0 free: 14 fill the stack, 26 go to slot 0.
  put(1, 2, 1);
  put(2, 1, 50);
  put(5, 1, 40);
  // Use empties slot 5 into the block place, so slot 0 is still the first free slot when the
  // blocks come off.
  pressSlotThen(5, "UI_Button_Use");
  run("press UI_Button_BlockItem");
  EXPECT_EQ(slot(2)["amount"], 64);
  EXPECT_EQ(slot(0)["id"], 1);
  EXPECT_EQ(slot(0)["amount"], 26);
  // With room for 4 only, 36 stay held.
  for (int i = 0; i < 27; ++i) put(i, 2, 1);
  // The 40 blocks go from slot 6 into the empty block place. Slot 6 is then refilled with 60,
  // which makes it the only room: 4 units bring it to 64 and 40 - 4 = 36 stay held.
  put(6, 1, 40);
  pressSlotThen(6, "UI_Button_Use");
  put(6, 1, 60);
  run("press UI_Button_BlockItem");
  EXPECT_EQ(slot(6)["amount"], 64);
  EXPECT_EQ(equipment("block")["id"], 1);
  EXPECT_EQ(equipment("block")["amount"], 36);
  // A helmet with no room stays on, worn.
  put(3, 8, 1);
  pressSlotThen(3, "UI_Button_Use");
  // Wearing the helmet freed slot 3. A sword closes that gap, so no free slot is left for the
  // helmet to return to.
  put(3, 2, 1);
  run("press UI_Button_HeadItem\nframes 1");
  EXPECT_EQ(equipment("head")["id"], 8);
  EXPECT_EQ(wornAt("Head/HeadPosition"), std::vector<std::string>{"Helmet(Clone)"});
}

TEST_F(InventoryTest, AHealthPackHealsFromFiveButNotAtFullHealth) {
  struct Case {
    int health;
    int after;
    bool used;
  } cases[] = {{5, 10, true}, {10, 10, false}};
  for (const Case& c : cases) {
    game::PlayerData p = named();
    p.playerHealth = c.health;
    // Each case enters the world anew, since health comes from the save record.
    enterWorld(p);
    put(2, 9, 1);
    openWindow();
    pressSlotThen(2, "UI_Button_Use");
    EXPECT_EQ(dump()["character"]["health"], c.after) << c.health;
    EXPECT_EQ(slot(2)["id"], c.used ? 0 : 9) << c.health;
    // This sound plays whether or not the pack is used up, so it does not tell the cases apart.
    // The delete sound, the health bar cue and the particles come only with a pack that healed.
    EXPECT_EQ(logged("sounds", "name", "Inventory_Consumable"), 1) << c.health;
    EXPECT_EQ(logged("sounds", "name", "Inventory_Delete"), c.used ? 1 : 0) << c.health;
    EXPECT_EQ(logged("cues", "cue", "HealthBar_Add"), c.used ? 1 : 0) << c.health;
    EXPECT_EQ(engine().world().find("ParticleSystem_HealthPack")->getComponent<engine::ParticleSystem>()->isAlive(), c.used)
        << c.health;
  }
}

TEST_F(InventoryTest, DeleteTakesOneUnitOfTheSelectedSlotOnly) {
  enterWorld();
  put(0, 4, 2);
  put(1, 2, 1);
  openWindow();
  // Slot 0 is filled on purpose: the selected index reads 0 even before any selection, and neither
  // button may take that for a choice of slot 0.
  run("press UI_Button_Delete\npress UI_Button_Use");
  EXPECT_EQ(logged("sounds", "name", "Inventory_Delete"), 0) << "nothing selected";
  EXPECT_EQ(slot(0)["amount"], 2);
  pressSlotThen(0, "UI_Button_Delete");
  EXPECT_EQ(slot(0)["amount"], 1);
  // The selection stays on the slot, so Delete can be pressed again without selecting. The two
  // units go 2, 1, 0, and the last one empties the slot.
  run("press UI_Button_Delete");
  EXPECT_EQ(slot(0)["id"], 0);
  EXPECT_EQ(logged("sounds", "name", "Inventory_Delete"), 2);
  // The slot is still selected but empty, so both buttons must do nothing and the count of delete
  // sounds stays at 2.
  run("press UI_Button_Delete\npress UI_Button_Use");
  EXPECT_EQ(logged("sounds", "name", "Inventory_Delete"), 2) << "an emptied slot";
  EXPECT_EQ(slot(1)["id"], 2) << "no other slot changes";
  EXPECT_EQ(equipment("block")["id"], 0);
}

TEST_F(InventoryTest, ASlotIndexOutsideTheInventorySelectsNothing) {
  enterWorld();
  put(0, 2, 1);
  // Valid indexes run from 0 to 26, so -1 and 27 lie just outside on either side and 1000 far
  // beyond.
  for (int index : {-1, 27, 1000}) inventory().SlotPress(index);
  EXPECT_EQ(dump()["inventory"]["selectedIndex"], 0);
  // An index of 0 alone cannot tell an unset selection from slot 0. Use settles it: had slot 0
  // been selected, its sword would now be in the right hand.
  inventory().UseItem();
  EXPECT_EQ(equipment("rightHand")["id"], 0);
  EXPECT_TRUE(logMentions("no slot 27"));
}

}  // namespace
