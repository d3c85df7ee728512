// The inventory and the save: the mapping to the save mirror and back (with its repacking), the
// save window, a save that fails, and saves holding values the game never writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "InventoryFixture.h"
#include "engine/platform/MemoryFiles.h"
#include "game/player/Player_HealthSystem.h"
#include "game/save/SaveFile.h"

using game::PlayerData;
using game::SaveFile;
using testing_support::InventoryFixture;

namespace {

// Drives the inventory through saving and loading in the running world. A case is laid out as a
// save record or as slots, the world is entered or the save window pressed, and the outcome is
// read from the state dump, the logs and the save itself. The record holds one id and one amount
// field per slot and per place, numbered from 1, while slot() counts from 0. enterWorld clears the
// logged sounds and cues, so their counts cover what happened after it. Tests that steer the disk
// call useMemoryFiles before they enter the world.
class InventorySaveTest : public InventoryFixture {
 protected:
  SaveFile file() { return saveFile(); }
  // Reads the whole file in binary, so two calls can be compared byte for byte. A file that cannot
  // be opened gives an empty string.
  std::string bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The half second lets the window open, since its buttons cannot be pressed while it is closed.
  // The last frame lets the outcome reach the text and the cues.
  void confirmSave() { run("press UI_Button_Save\nseconds 0.5\npress UI_Button_SaveYes\nframes 1"); }
};

// What one slot or place of the save holds; {0, 0} is empty.
struct Held {
  int id, amount;
};

// Slots are refilled from the front while places stay as they were. With 63 and 10 of item 1, the
// 73 units come back as a full 64 and a rest of 9.
TEST_F(InventorySaveTest, TheWorldRestoresSlotsRepackedAndPlacesAsSaved) {
  struct Case {
    const char* what;
    std::vector<Held> saved;  // slots 1 to n
    Held head, rightHand, block;
    std::vector<Held> restored;  // slots 1 to n; the rest empty
  } cases[] = {
      {"gaps close", {{0, 0}, {4, 5}, {2, 1}}, {0, 0}, {2, 1}, {0, 0}, {{4, 5}, {2, 1}}},
      {"stacks merge up to 64", {{1, 63}, {1, 10}}, {0, 0}, {0, 0}, {0, 0}, {{1, 64}, {1, 9}}},
      {"an empty id restores nothing", {{0, 7}, {9, 1}}, {0, 0}, {0, 0}, {5, 30}, {{9, 1}}},
      {"a new game", {}, {8, 1}, {0, 0}, {0, 0}, {}},
  };
  for (const Case& c : cases) {
    PlayerData p = named();
    // Only the first three slots can be set this way, so a case may list at most three saved
    // entries; a longer list would index past both arrays.
    int32_t* ids[] = {&p.invId1, &p.invId2, &p.invId3};
    int32_t* amounts[] = {&p.invAm1, &p.invAm2, &p.invAm3};
    for (size_t i = 0; i < c.saved.size(); ++i) *ids[i] = c.saved[i].id, *amounts[i] = c.saved[i].amount;
    p.currentHeadId = c.head.id, p.currentHeadAm = c.head.amount;
    p.currentRHId = c.rightHand.id, p.currentRHAm = c.rightHand.amount;
    p.currentBlockId = c.block.id, p.currentBlockAm = c.block.amount;
    enterWorld(p);
    // All 27 slots are checked, with empty expected past the list, so an item restored twice or
    // left at its old index is noticed.
    for (size_t i = 0; i < 27; ++i) {
      const Held want = i < c.restored.size() ? c.restored[i] : Held{0, 0};
      EXPECT_EQ(slot(static_cast<int>(i))["id"], want.id) << c.what << ", slot " << i + 1;
      EXPECT_EQ(slot(static_cast<int>(i))["amount"], want.amount) << c.what << ", slot " << i + 1;
    }
    EXPECT_EQ(equipment("head")["id"], c.head.id) << c.what;
    EXPECT_EQ(equipment("rightHand")["amount"], c.rightHand.amount) << c.what;
    EXPECT_EQ(equipment("block")["id"], c.block.id) << c.what;
    EXPECT_EQ(equipment("block")["amount"], c.block.amount) << c.what;
    // A filled place must also have its worn object in the world, exactly one of it, and an empty
    // place must have none.
    EXPECT_EQ(wornAt("Head/HeadPosition").size(), c.head.id ? 1u : 0u) << c.what;
    EXPECT_EQ(wornAt("RightArm/RightHandPosition").size(), c.rightHand.id ? 1u : 0u) << c.what;
    EXPECT_EQ(logged("sounds", "name", "Inventory_Equip"), 0) << c.what << ": the restore is silent";
  }
}

TEST_F(InventorySaveTest, ConfirmingSavesTheMomentAndLoadGameBringsItBack) {
  enterWorld();
  run("seconds 2");
  // Slot 0 stays empty so that the gap can be followed: the save keeps it, with invId2 and invId3
  // filled, and only loading closes it.
  put(0, 0, 0);
  put(1, 4, 5);
  put(2, 2, 1);
  put(3, 7, 1);
  put(6, 5, 30);
  openWindow();
  // Index 3 is invId4 in the record and index 6 is invId7. Use moves the item from its slot to its
  // place, so the save must show it in the place alone.
  pressSlotThen(3, "UI_Button_Use");
  pressSlotThen(6, "UI_Button_Use");
  run("press UI_Button_InventoryClose\nseconds 0.6");
  engine().world().find("Character")->getComponent<game::Player_HealthSystem>()->CurrentHealth(7);
  const auto position = dump()["character"]["position"];
  confirmSave();
  EXPECT_EQ(logged("cues", "cue", "SaveWindow_Close"), 1);
  EXPECT_EQ(logged("cues", "cue", "SaveText_ShowMessage"), 1);
  EXPECT_EQ(textOf("UI_Text_Saved"), "Game saved!");
  auto saved = file().read();
  // The record is dereferenced from here on, so a failed read has to end the test.
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(saved->characterName, "Ivy");
  EXPECT_EQ(saved->invId2, 4);
  EXPECT_EQ(saved->invAm2, 5);
  EXPECT_EQ(saved->invId3, 2);
  EXPECT_EQ(saved->invId4, 0) << "equipped from slot 4";
  EXPECT_EQ(saved->currentTorsoId, 7);
  EXPECT_EQ(saved->currentBlockId, 5);
  EXPECT_EQ(saved->currentBlockAm, 30);
  EXPECT_EQ(saved->playerHealth, 7);
  EXPECT_FLOAT_EQ(saved->playerPosX, position[0].get<float>());

  // Loading repacks: item 4 moves from the second slot to the first, and item 2 from the third to
  // the second.
  enterWorld(*saved);
  EXPECT_EQ(slot(0)["id"], 4);
  EXPECT_EQ(slot(0)["amount"], 5);
  EXPECT_EQ(slot(1)["id"], 2);
  EXPECT_EQ(equipment("torso")["id"], 7);
  EXPECT_EQ(wornAt("Torso/TorsoPosition"), std::vector<std::string>{"Chest Plate(Clone)"});
  EXPECT_EQ(equipment("block")["amount"], 30);
  EXPECT_EQ(dump()["character"]["health"], 7);
  EXPECT_NEAR(dump()["character"]["position"][0].get<float>(), position[0].get<float>(), 1e-4);
}

TEST_F(InventorySaveTest, CancellingClosesTheWindowAndWritesNothing) {
  enterWorld();
  const std::string before = bytes(file().path());
  // A change that is not yet saved. Had the window gathered or written anything, invId1 would be 2
  // and the file's bytes would differ.
  put(0, 2, 1);
  run("press UI_Button_Save\nseconds 0.5");
  EXPECT_EQ(logged("sounds", "name", "Inventory_Open"), 1);
  EXPECT_EQ(logged("cues", "cue", "SaveWindow_Open"), 1);
  run("press UI_Button_SaveNo\nseconds 0.5");
  EXPECT_EQ(logged("sounds", "name", "Inventory_Close"), 1);
  EXPECT_EQ(logged("cues", "cue", "SaveWindow_Close"), 1);
  EXPECT_EQ(logged("cues", "cue", "SaveText_ShowMessage"), 0);
  EXPECT_EQ(bytes(file().path()), before);
  EXPECT_EQ(dump()["saveMirror"]["invId1"], 0) << "nothing gathered either";
  // failure() gives the error of a script that is meant to fail, so a text that is not empty means
  // the press was refused.
  EXPECT_NE(failure("press UI_Button_SaveYes"), "") << "the window is closed";
}

TEST_F(InventorySaveTest, AFailedSaveSaysSoAndKeepsTheOldSave) {
  // The memory disk is in place before the world is entered, so the first save already lands on
  // it.
  engine::MemoryFiles& disk = useMemoryFiles();
  enterWorld();
  confirmSave();  // leaves a backup beside the save
  const auto save = disk.contents(file().path()), backup = disk.contents(file().backupPath());
  // Both files must exist at this point, or the comparisons after the failure could hold between
  // two missing files.
  ASSERT_TRUE(save && backup);
  disk.setFull(true);
  put(0, 2, 1);
  // Clearing the log leaves out the first save's message cue, so the one counted below belongs to
  // the failed save.
  run("seconds 3\nclear-log");
  confirmSave();
  EXPECT_EQ(textOf("UI_Text_Saved"), "Could not save the game:\nNo space left on device") << "the system's reason";
  EXPECT_EQ(logged("cues", "cue", "SaveText_ShowMessage"), 1);
  EXPECT_TRUE(logMentions("the game could not be saved"));
  // A failed write may change neither the save nor its backup, and may leave no half-written
  // temporary file beside them.
  EXPECT_EQ(disk.contents(file().path()), save);
  EXPECT_EQ(disk.contents(file().backupPath()), backup);
  EXPECT_TRUE(disk.temporariesOf(file().path()).empty()) << disk.listing();
  disk.setFull(false);
  run("seconds 3");
  confirmSave();
  EXPECT_EQ(textOf("UI_Text_Saved"), "Game saved!") << "the next save that works says so again";
}

// A browser page writes each save back to its own storage a few frames after the save: the
// message waits for that write-back and tells how it went, and the next save tries again.
TEST_F(InventorySaveTest, TheSavedMessageWaitsForTheWriteBackAndTellsItsOutcome) {
  using Kind = engine::IoError::Kind;
  // failure is what the write-back reports, nullopt for success. The player is shown only the end
  // of a refusal: the part naming the file is dropped and "the storage is full" remains.
  const struct Case {
    const char* what;
    std::optional<engine::IoError> failure;
    const char* message;
  } cases[] = {
      {"refused", engine::IoError{Kind::other, "cannot write /data/playerData.dat to the page's storage: the storage is full"},
       "Could not save the game:\nthe storage is full"},
      {"written back", std::nullopt, "Game saved!"},
  };
  engine::MemoryFiles& files = useMemoryFiles();
  enterWorld();
  // From here on a write-back stays pending until finishWriteBack ends it, so the test decides
  // when the outcome arrives.
  files.setWriteBackLater(true);
  for (const Case& c : cases) {
    run("seconds 3\nclear-log");
    confirmSave();
    run("frames 5");
    EXPECT_EQ(logged("cues", "cue", "SaveText_ShowMessage"), 0) << c.what << ": no message while the write-back runs";
    files.finishWriteBack(c.failure);
    run("frames 1");
    EXPECT_EQ(logged("cues", "cue", "SaveText_ShowMessage"), 1) << c.what;
    EXPECT_EQ(textOf("UI_Text_Saved"), c.message) << c.what;
  }
  // The refusal was logged in the first case, before the second ran clear-log, so this check
  // relies on the engine's own log lines outliving that command.
  EXPECT_TRUE(logMentions("the storage is full"));
}

// Skipped entries leave no gap: invId1 names no item, so invId2 lands in slot 0 and invId3 in slot
// 1. A surplus is cut off, not spread over further slots: 2000000000 becomes 64, 500 swords become
// 1, and slot 2 stays empty.
TEST_F(InventorySaveTest, ValuesTheGameNeverWritesAreSkippedOrClampedAndLogged) {
  PlayerData p = named();
  p.invId1 = 40, p.invAm1 = 3;           // no such item
  p.invId2 = 4, p.invAm2 = 2000000000;  // a runaway amount
  p.invId3 = 2, p.invAm3 = 500;         // a sword does not stack
  // The item is real but the amount is below zero, so nothing is restored for it.
  p.invId4 = 1, p.invAm4 = -5;
  p.invId5 = -2, p.invAm5 = 1;
  p.currentHeadId = 12, p.currentHeadAm = 1;
  p.currentTorsoId = -1, p.currentTorsoAm = 1;
  p.currentRHId = 2, p.currentRHAm = 99;
  p.currentBlockId = 6, p.currentBlockAm = 5000;
  p.currentLHId = 3, p.currentLHAm = 0;
  enterWorld(p);
  EXPECT_EQ(slot(0)["id"], 4);
  EXPECT_EQ(slot(0)["amount"], 64);
  EXPECT_EQ(slot(1)["id"], 2);
  EXPECT_EQ(slot(1)["amount"], 1);
  EXPECT_EQ(slot(2)["id"], 0);
  EXPECT_EQ(equipment("head")["id"], 0);
  EXPECT_EQ(equipment("torso")["id"], 0);
  EXPECT_TRUE(wornAt("Head/HeadPosition").empty());
  EXPECT_EQ(equipment("rightHand")["amount"], 1);
  EXPECT_EQ(equipment("block")["amount"], 64);
  EXPECT_EQ(equipment("leftHand")["id"], 0) << "a place with no units holds nothing";
  // Messages count slots from 1 and give the amount as it stood in the save, before clamping.
  for (const char* words : {"unknown item id 40 in inventory slot 1", "2000000000 Stone Block in inventory slot 2",
                            "unknown item id 12 in the head place", "unknown item id -1 in the torso place",
                            "99 Sword in the right hand place", "5000 Leaves in the block place",
                            "0 Torch in the left hand place", "unknown item id -2 in inventory slot 5"})
    EXPECT_TRUE(logMentions(words)) << words;
}

}  // namespace
