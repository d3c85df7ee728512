// Returning players whose save went missing, was damaged or cannot be read, and saves holding
// values no character can have: what the main menu offers, what is kept, and where the world
// puts the character.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/cells/Cells.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/player/WorldBounds.h"
#include "support/GameFixture.h"

using game::PlayerData;

namespace {

namespace fs = std::filesystem;

PlayerData named(const char* name) {
  PlayerData p;
  p.characterName = name;
  p.invId1 = 3;
  p.invAm1 = 5;
  return p;
}

class SaveRecoveryTest : public testing_support::GameFixture {
 protected:
  void toMenu() {
    answerConsent();
    run("clear-log");
  }
  bool logMentions(const std::string& text) {
    for (const auto& line : engine().log().lines())
      if (line.text.find(text) != std::string::npos) return true;
    return false;
  }
  // The menu as with no save: load game shows the no-save message and stays, new game goes
  // to the creator without asking to delete anything.
  void expectOnlyANewGame() {
    run("expect /saveMirror/characterName null\npress UI_Button_LoadGame\nseconds 1.5");
    EXPECT_EQ(logged("cues", "cue", "NoSaveExistsMsg_Open"), 1);
    run("expect /scene \"Scene_MainMenu\"\nclear-log\npress UI_Button_NewGame\nseconds 1.5");
    EXPECT_EQ(logged("cues", "cue", "ConfirmNewGame_BG_Open"), 0) << "nothing to delete";
    run("expect /scene \"Scene_PlayerCreation\"");
  }
  void loadGameEntersTheWorldAs(const char* name) {
    run("press UI_Button_LoadGame\nseconds 1.5\nexpect /scene \"Scene_World_01\"\nframes 1");
    run(std::string("expect /saveMirror/characterName \"") + name + "\"\nexpect /saveMirror/invAm1 5");
  }
};

// What a kill between renaming the save to its backup and renaming the new save into place
// left on a file system without hard links.
TEST_F(SaveRecoveryTest, WithOnlyABackupLeftLoadGameEntersTheWorldWithTheSavedName) {
  ASSERT_TRUE(saveFile().write(named("Ann")));
  fs::rename(saveFile().path(), saveFile().backupPath());
  std::ofstream(saveFile().temporaryPath()) << "cut short";
  startGame();
  toMenu();
  EXPECT_TRUE(logMentions("loaded its backup " + saveFile().backupPath()));
  run("expect /saveFileExists true");
  loadGameEntersTheWorldAs("Ann");
  EXPECT_TRUE(fs::exists(saveFile().backupPath())) << "the backup stays";
}

TEST_F(SaveRecoveryTest, ADamagedSaveGivesWayToItsBackupAndIsKeptAside) {
  ASSERT_TRUE(saveFile().write(named("Ann")));
  ASSERT_TRUE(saveFile().write(named("Newer")));
  std::ofstream(saveFile().path(), std::ios::trunc) << "damaged";
  startGame();
  toMenu();
  EXPECT_TRUE(logMentions("byte 0")) << "the log says what is wrong with the save";
  EXPECT_TRUE(logMentions("loaded its backup"));
  loadGameEntersTheWorldAs("Ann");
  std::ifstream kept(saveFile().damagedPath());
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "damaged");
}

TEST_F(SaveRecoveryTest, ASaveTheSystemRefusesToReadIsReportedAndTheMenuOffersOnlyANewGame) {
  engine::MemoryFiles& files = useMemoryFiles();
  ASSERT_TRUE(saveFile().write(named("Ann")));
  const auto bytes = files.contents(saveFile().path());
  files.denyReading(saveFile().path());
  startGame();
  toMenu();
  EXPECT_TRUE(logMentions("cannot open " + saveFile().path() + ": Permission denied"));
  run("expect /saveFileExists false");
  EXPECT_EQ(files.contents(saveFile().damagedPath()), bytes) << "kept aside, not deleted";
  expectOnlyANewGame();
}

// Root reads whatever the permissions say, so this variant means something for other users.
TEST_F(SaveRecoveryTest, ASaveWithoutReadPermissionIsReportedAndTheMenuOffersOnlyANewGame) {
  ASSERT_TRUE(saveFile().write(named("Ann")));
  fs::permissions(saveFile().path(), fs::perms::none);
  if (std::ifstream(saveFile().path())) GTEST_SKIP() << "permissions are not enforced for this user";
  startGame();
  toMenu();
  EXPECT_TRUE(logMentions("Permission denied"));
  run("expect /saveFileExists false");
  EXPECT_TRUE(fs::exists(saveFile().damagedPath()));
  expectOnlyANewGame();
}

struct DamagedValues {
  const char* label;
  float x, y;
  int health;
  int expectedHealth;
  bool healthRepaired;
};

// Each repair is logged; the camera follows the repaired character, so it is whole too.
TEST_F(SaveRecoveryTest, ImpossibleSavedValuesAreRepairedOnLoad) {
  const float inf = std::numeric_limits<float>::infinity();
  const DamagedValues cases[] = {
      {"not a number, negative health", std::nanf(""), 20, -5, 10, true},
      {"infinitely high, more than full health", 20, inf, 15, 10, true},
      {"far beyond the last block, lowest health", 5000, 20, std::numeric_limits<int>::min(), 10, true},
      {"under the bedrock, health that is fine", 20, -40, 7, 7, false},
  };
  for (const DamagedValues& c : cases) {
    SCOPED_TRACE(c.label);
    PlayerData save = named("Ann");
    save.playerPosX = c.x;
    save.playerPosY = c.y;
    save.playerHealth = c.health;
    loadIntoWorld(save);
    const auto character = dump()["character"];
    EXPECT_NEAR(character["position"][0].get<float>(), 13.8f, 1e-3) << "at the spawn point";
    EXPECT_NEAR(character["position"][1].get<float>(), 27.3f, 0.05f);
    const auto camera = dump()["camera"]["position"];
    for (const auto& axis : camera) EXPECT_TRUE(axis.is_number()) << axis;
    EXPECT_EQ(character["health"], c.expectedHealth);
    EXPECT_TRUE(logMentions("is not in the world; the character starts at the spawn point"));
    EXPECT_EQ(logMentions("the saved health " + std::to_string(c.health) + " is outside 0 to 10"), c.healthRepaired);
  }
}

// The bound is written down once, from the world's map: it must hold every block of the
// scene with room for a character standing on an edge block (0.5 for the block, 0.3 for the
// character's radius), and reach no more than a block further at the sides and below.
TEST_F(SaveRecoveryTest, TheRestorableBoundsHoldTheWholeWorld) {
  loadIntoWorld(named("Ann"));
  engine::Vec3 low(1e9f), high(-1e9f);
  int blocks = 0;
  engine().world().forEachObject([&](engine::GameObject& object) {
    auto* box = object.getComponent<engine::BoxCollider>();
    if (!box || box->isTrigger) return;
    low = glm::min(low, box->bounds().min);
    high = glm::max(high, box->bounds().max);
    ++blocks;
  });
  // The world's blocks are cells of its grid.
  if (auto* cells = engine().find<engine::Cells>())
    if (engine::BlockGrid* grid = cells->activeGrid()) {
      int minX, minY, maxX, maxY;
      ASSERT_TRUE(grid->cells().bounds(minX, minY, maxX, maxY));
      low = glm::min(low, engine::Vec3(float(minX) - 0.5f, float(minY) - 0.5f, -0.5f));
      high = glm::max(high, engine::Vec3(float(maxX) + 0.5f, float(maxY) + 0.5f, 0.5f));
      blocks += static_cast<int>(grid->cells().blockCount());
    }
  ASSERT_GT(blocks, 1000);
  const game::WorldBounds& bounds = game::restorablePositions;
  EXPECT_LE(bounds.minX, low.x - 0.3f);
  EXPECT_GE(bounds.minX, low.x - 1.0f);
  EXPECT_GE(bounds.maxX, high.x + 0.3f);
  EXPECT_LE(bounds.maxX, high.x + 1.0f);
  EXPECT_LE(bounds.minY, low.y);
  EXPECT_GE(bounds.minY, low.y - 1.0f);
  EXPECT_GE(bounds.maxY, high.y + 10.0f) << "room above the map for towers and jump pads";
}

}  // namespace
