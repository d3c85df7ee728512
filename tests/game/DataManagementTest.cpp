// The save mirror on the universal object: filled from the file at creation, written safely,
// damaged files set aside, and the editor-only O key.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/Input.h"
#include "engine/platform/MemoryFiles.h"
#include "engine/platform/PosixFiles.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneManager.h"
#include "game/Game.h"
#include "game/save/Data_Management.h"
#include "support/EngineFixture.h"

using namespace engine;
using game::Data_Management;
using game::PlayerData;
using game::SaveFile;

namespace {

// Starts an engine over a chosen platform and file system, opens a scene with the save component
// on one object, and compares that component with the save files. Most tests use the real test
// directory, which file() reaches beside the engine. The tests about kills and permissions use
// in-memory files that can stop at a given step or refuse access. Saves that a test needs must be
// in place before the scene is opened, because the component reads them as it is created.
class DataManagementTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    writeScene("Scene_A", R"([{"name": "Hub", "components": [{"type": "Data_Management"}]}])");
    // Out of name order on purpose: the lists come back sorted.
    content.write("Resources/PlayerMaterials/Head/B_Tan.material.json", R"({"colour": "#d49a6a"})");
    content.write("Resources/PlayerMaterials/Head/A_Peach.material.json", R"({"colour": "#f2c6a0"})");
    content.write("Resources/PlayerMaterials/Body/Red.material.json", R"({"colour": "#c0392b"})");
  }
  // Left empty because open() registers the game's types itself once the engine has started.
  void registerTypes(TypeRegistry&) override {}

  Data_Management& open(PlatformKind platform = PlatformKind::desktop, std::unique_ptr<Files> files = nullptr) {
    start(platform, std::move(files));
    // Has to come before the scene opens, since the scene names its component by the registered
    // type name.
    game::registerGameTypes(engine().types());
    engine().get<SceneManager>().open("Scene_A");
    return *engine().world().find("Hub")->getComponent<Data_Management>();
  }
  // Works on the real disk, so it sees what the engine saved only when the engine was not given
  // in-memory files.
  SaveFile file() { return SaveFile(disk, data.path().string()); }
  // The save mirror as a game started over these files has it.
  Data_Management& openOver(const MemoryFiles& files) {
    // The engine gets its own restarted copy, so one starting state can serve many runs without
    // being changed by them.
    return open(PlatformKind::desktop, std::make_unique<MemoryFiles>(files.restarted()));
  }
  // The cast is unchecked: valid only while the running engine was started by openOver.
  MemoryFiles& engineFiles() { return static_cast<MemoryFiles&>(engine().get<Files>()); }
  bool logMentions(const std::string& text) const {
    for (const std::string& line : logLines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  static PlayerData named(const char* name, float x) {
    PlayerData p;
    p.characterName = name;
    p.playerPosX = x;
    p.invId3 = 7;
    return p;
  }

  PosixFiles disk;
};

TEST_F(DataManagementTest, FillsTheMirrorFromTheSaveAtCreation) {
  ASSERT_TRUE(file().write(named("Ann", -4.5f)).ok());
  Data_Management& dm = open();
  EXPECT_EQ(dm.characterName, "Ann");
  EXPECT_EQ(dm.playerPosX, -4.5f);
  EXPECT_EQ(dm.invId3, 7);
  ASSERT_EQ(dm.headColours.size(), 2u);
  EXPECT_EQ(dm.headColours[0]->name(), "A_Peach");
  EXPECT_EQ(dm.bodyColours.size(), 1u);
}

TEST_F(DataManagementTest, WithoutASaveTheMirrorIsEmpty) {
  Data_Management& dm = open();
  EXPECT_FALSE(dm.characterName.has_value());
  // The component derives from the save data; the cast limits the comparison to that part, which
  // must equal a default-made one.
  EXPECT_EQ(static_cast<const PlayerData&>(dm), PlayerData{});
  EXPECT_FALSE(dm.SaveExists());
}

TEST_F(DataManagementTest, ADamagedSaveIsSetAsideAndReported) {
  content.write("bad.dat", "not a save at all");
  // Puts plain text where the save belongs before the engine starts. It goes wrong at its very
  // first byte, hence the "byte 0" looked for in the log.
  std::filesystem::copy_file(content.path() / "bad.dat", file().path());
  Data_Management& dm = open();
  EXPECT_FALSE(dm.characterName.has_value());
  EXPECT_FALSE(dm.SaveExists()) << "the main menu then offers a new game only";
  EXPECT_TRUE(std::filesystem::exists(file().damagedPath()));
  bool reported = false;
  for (auto& line : engine().log().lines()) reported |= line.text.find("byte 0") != std::string::npos;
  EXPECT_TRUE(reported) << "the log names where the file went wrong";
  // A new game saved after the damage must work as usual and still leave the file set aside in its
  // place.
  dm.characterName = "Bo";
  ASSERT_TRUE(dm.Save().ok());
  EXPECT_EQ(file().read()->characterName, "Bo");
  EXPECT_TRUE(std::filesystem::exists(file().damagedPath())) << "the new save does not replace the damaged one";
}

TEST_F(DataManagementTest, SavingTwiceKeepsTheLaterStateAndABackup) {
  Data_Management& dm = open();
  dm.characterName = "First";
  ASSERT_TRUE(dm.Save().ok());
  dm.characterName = "Second";
  dm.playerPosY = 12.25f;
  ASSERT_TRUE(dm.Save().ok());
  auto saved = file().read();
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(saved->characterName, "Second");
  EXPECT_EQ(saved->playerPosY, 12.25f);
  auto backup = file();
  EXPECT_TRUE(std::filesystem::exists(backup.backupPath()));
}

TEST_F(DataManagementTest, DeleteDataClearsTheMirrorWithOrWithoutAFile) {
  for (bool withFile : {false, true}) {
    if (withFile) {
      ASSERT_TRUE(file().write(named("Cy", 1)).ok());
    }
    Data_Management& dm = open();
    // Changed in memory and never saved, so the checks show that deleting resets the mirror itself
    // and not only the file.
    dm.characterName = "Changed";
    dm.headColourIndex = 3;
    dm.DeleteData();
    EXPECT_FALSE(dm.characterName.has_value()) << "no name, not an empty name";
    EXPECT_EQ(dm.headColourIndex, 0);
    EXPECT_FALSE(dm.SaveExists());
  }
}

TEST_F(DataManagementTest, OnMobileFollowsThePlatform) {
  const std::pair<PlatformKind, bool> cases[] = {
      {PlatformKind::desktop, false}, {PlatformKind::editor, false}, {PlatformKind::web, false}, {PlatformKind::phone, true}};
  for (auto [kind, mobile] : cases) EXPECT_EQ(open(kind).onMobile, mobile) << platformKindName(kind);
}

TEST_F(DataManagementTest, TheOKeyLogsTheSaveLocationOnlyInTheEditorWithASave) {
  struct Case {
    PlatformKind platform;
    bool save;
    bool logs;
  } cases[] = {{PlatformKind::editor, true, true}, {PlatformKind::editor, false, false}, {PlatformKind::desktop, true, false}};
  for (const Case& c : cases) {
    // Cases share one data directory, so an earlier case's save has to go first. Removing a file
    // that is not there is no error.
    std::filesystem::remove(file().path());
    if (c.save) {
      ASSERT_TRUE(file().write(named("Di", 1)).ok());
    }
    open(c.platform);
    // The key is fed in before the frame, so that the component's update in that frame sees it
    // pressed.
    engine().get<Input>().keyEvent(Key::O, true);
    frame();
    bool logged = false;
    for (auto& line : engine().log().lines()) logged |= line.text == "Saved Data Location: " + data.path().string();
    EXPECT_EQ(logged, c.logs) << platformKindName(c.platform) << " save=" << c.save;
  }
}

// The kill issue: on a file system without hard links the old save was renamed to the
// backup before the new one took its name, and a kill between the two left no save. At every
// step of a save, with and without links, a restarted game finds the old save or the new one.
TEST_F(DataManagementTest, AKillAtAnyStepOfASaveLeavesASaveThatLoadsWithTheName) {
  for (bool linksUnsupported : {true, false}) {
    MemoryFiles start;
    start.setLinksUnsupported(linksUnsupported);
    ASSERT_TRUE(SaveFile(start, data.path().string()).write(named("Older", 1)));
    // The second write leaves "Old" as the save with an earlier "Older" behind it. The saves
    // tested below thus replace an existing one, and coming back with "Older" would count as a
    // failure.
    ASSERT_TRUE(SaveFile(start, data.path().string()).write(named("Old", 2)));
    openOver(start);
    // The steps spent on starting up alone. A second, identical start followed by a save gives the
    // total, and the difference is the save's share: 3 at start and 10 in all would make 7.
    const int before = engineFiles().steps();
    const int saveSteps = [&] {
      Data_Management& dm = openOver(start);
      dm.characterName = "New";
      (void)dm.Save();  // a kill mid-save is the point
      return engineFiles().steps() - before;
    }();
    ASSERT_GT(saveSteps, 3);
    // The extra round past the last step never reaches its stop, so the save completes and the
    // name must be "New".
    for (int step = 1; step <= saveSteps + 1; ++step) {
      SCOPED_TRACE(std::string(linksUnsupported ? "without" : "with") + " hard links, killed at step " +
                   std::to_string(step) + " of " + std::to_string(saveSteps));
      Data_Management& dm = openOver(start);
      dm.characterName = "New";
      // The stop is given as a count from the engine's start, so the start-up steps are added.
      // With 3 of them, step 1 stops at 4.
      engineFiles().stopAt(before + step);
      (void)dm.Save();  // the stop makes it fail
      // Copied out before the next engine starts, because the files belong to the engine that was
      // stopped.
      const MemoryFiles afterKill = engineFiles().restarted();
      Data_Management& restarted = openOver(afterKill);
      const std::string name = restarted.characterName.value_or("no name");
      if (step > saveSteps) {
        EXPECT_EQ(name, "New") << "the save ran to its end";
      }
      EXPECT_TRUE(name == "Old" || name == "New") << name << "\n" << afterKill.listing();
      EXPECT_TRUE(restarted.SaveExists()) << "the main menu offers to load it";
    }
  }
}

// Permissions that forbid reading the save and a directory that forbids moving it: the file
// counts as no save, so the menu offers a new game only, and a new game deletes nothing.
TEST_F(DataManagementTest, AnUnreadableSaveThatCannotBeMovedAsideCountsAsNoSave) {
  MemoryFiles start;
  ASSERT_TRUE(SaveFile(start, data.path().string()).write(named("Ann", 1)));
  start.denyReading(SaveFile(start, data.path().string()).path());
  // Comes last, since the save could not have been written into a directory that is already
  // read-only.
  start.setReadOnly(true);
  Data_Management& dm = openOver(start);
  EXPECT_FALSE(dm.characterName.has_value());
  EXPECT_FALSE(dm.SaveExists());
  EXPECT_TRUE(logMentions("Permission denied")) << "the log says why";
  dm.DeleteData();
  // Looks at the stored file directly: SaveExists is already false before the delete and could not
  // tell a kept file from a removed one.
  EXPECT_TRUE(engineFiles().contents(SaveFile(engineFiles(), data.path().string()).path())) << "not deleted";
}

}  // namespace
