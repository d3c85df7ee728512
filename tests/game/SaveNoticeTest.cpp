// What the player is told about the save, on screen: the creator's first save failing, and the
// main menu's notice of a save that could not simply be loaded (damaged, unreadable, or stuck
// in a folder that cannot be written), said once a game. Over the in-memory files, which can be
// full, read-only or refuse a read whoever runs the test.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "support/GameFixture.h"

using game::PlayerData;

namespace {

PlayerData named(const char* name) {
  PlayerData p;
  p.characterName = name;
  return p;
}

class SaveNoticeTest : public testing_support::GameFixture {
 protected:
  // Two saves, so that "Ann" is the backup of "Newer".
  void saveTwice() {
    ASSERT_TRUE(saveFile().write(named("Ann")));
    ASSERT_TRUE(saveFile().write(named("Newer")));
  }
  engine::GameObject* noticeBox() {
    engine::GameObject* notice = engine().world().find("UI_Text_SaveNotice");
    engine::Transform* box = notice ? notice->transform().find("Box") : nullptr;
    return box ? &box->gameObject() : nullptr;
  }
  // The notice as the player sees it: "" when it is not on screen.
  std::string noticeShown() {
    engine::GameObject* box = noticeBox();
    if (!box || !engine().get<engine::Ui>().isVisible(*box)) return "";
    auto* text = box->getComponentInChildren<engine::Text>(true);
    return text ? text->text() : "<no text>";
  }
  std::string textOf(const std::string& element) {
    engine::GameObject* o = engine().world().find(element);
    auto* text = o ? o->getComponentInChildren<engine::Text>(true) : nullptr;
    return text ? text->text() : "<no " + element + ">";
  }
  bool logMentions(const std::string& words) {
    for (const auto& line : engine().log().lines())
      if (line.text.find(words) != std::string::npos) return true;
    return false;
  }
};

// A full disk at the first save: the creator does not let the character into a world it could
// not keep, and says why as the save window does. Once there is room, Play goes on.
TEST_F(SaveNoticeTest, TheCreatorStaysAndSaysWhyWhenTheFirstSaveFails) {
  engine::MemoryFiles& disk = useMemoryFiles();
  startGame();
  answerConsent();
  run("press UI_Button_NewGame\nseconds 1.5\nexpect /scene \"Scene_PlayerCreation\"");
  run("press UI_InputField_Name\ntype Ann\nframes 1\nclear-log");
  disk.setFull(true);
  run("press UI_Button_Play\nseconds 3\nexpect /scene \"Scene_PlayerCreation\"\nexpect /saveFileExists false");
  EXPECT_EQ(textOf("UI_Text_Saved"), "Could not save the game:\nNo space left on device");
  EXPECT_EQ(logged("cues", "cue", "SaveText_ShowMessage"), 1);
  EXPECT_EQ(logged("cues", "cue", "LoadingScreen_Enlarge"), 0) << "no scene change begins";
  disk.setFull(false);
  run("press UI_Button_Play\nseconds 3\nexpect /scene \"Scene_World_01\"\nexpect /saveFileExists true");
}

struct NoticeCase {
  const char* label;
  std::function<void(engine::MemoryFiles&, const game::SaveFile&)> arrange;
  const char* notice;     // "" for none
  const char* loadsAs;    // the character load game enters the world as; null: no save to load
};

TEST_F(SaveNoticeTest, TheMainMenuSaysWhatBecameOfASaveThatCouldNotSimplyBeLoaded) {
  const NoticeCase cases[] = {
      {"a whole save", [](engine::MemoryFiles&, const game::SaveFile&) {}, "", "Newer"},
      {"a damaged save with a backup",
       [](engine::MemoryFiles& m, const game::SaveFile& f) { m.put(f.path(), {'b', 'a', 'd'}); },
       "Your last save was damaged, so the game loaded the one before it.", "Ann"},
      {"a damaged save and no backup",
       [](engine::MemoryFiles& m, const game::SaveFile& f) {
         m.put(f.path(), {'b', 'a', 'd'});
         (void)m.removeIfPresent(f.backupPath());
       },
       "Your last save was damaged, and there was no older one to load. It has been kept aside, so you can "
       "start a new game.",
       nullptr},
      {"a save the system refuses to read",
       [](engine::MemoryFiles& m, const game::SaveFile& f) { m.denyReading(f.path()); },
       "Your last save could not be read, so the game loaded the one before it.", "Ann"},
      {"a missing save with a backup",
       [](engine::MemoryFiles& m, const game::SaveFile& f) { (void)m.removeIfPresent(f.path()); },
       "Your last save was missing, so the game loaded the one before it.", "Ann"},
  };
  for (const NoticeCase& c : cases) {
    SCOPED_TRACE(c.label);
    engine::MemoryFiles& disk = useMemoryFiles();
    saveTwice();
    c.arrange(disk, saveFile());
    startGame();
    answerConsent();
    EXPECT_EQ(noticeShown(), c.notice);
    if (!c.loadsAs) {
      run("expect /saveFileExists false");
      continue;
    }
    run("press UI_Button_LoadGame\nseconds 1.5\nexpect /scene \"Scene_World_01\"");
    run(std::string("expect /saveMirror/characterName \"") + c.loadsAs + "\"");
  }
}

// Said once: back in the main menu from the world, the notice does not come again.
TEST_F(SaveNoticeTest, TheNoticeIsShownOnTheFirstVisitOfTheMenuOnly) {
  engine::MemoryFiles& disk = useMemoryFiles();
  saveTwice();
  disk.put(saveFile().path(), {'b', 'a', 'd'});
  startGame();
  answerConsent();
  ASSERT_NE(noticeShown(), "");
  run("press UI_Button_LoadGame\nseconds 1.5\nexpect /scene \"Scene_World_01\"\nframes 2");
  // Out through the game-over window, after a dip in the lava.
  engine::GameObject* lava = engine().world().find("Lava_1");
  ASSERT_NE(lava, nullptr);
  engine().world().find("Character")->transform().setPosition(lava->transform().position() + engine::Vec3(0, 1.5f, 0));
  run("seconds 6\nexpect /character/health 0\npress UI_Button_Exit\nseconds 1.5\nexpect /scene \"Scene_MainMenu\"");
  EXPECT_EQ(noticeShown(), "");
}

// A folder that cannot be written: the damaged save cannot be moved aside, yet its backup is
// loaded all the same (and not copied over the damaged file), and the menu says so.
TEST_F(SaveNoticeTest, InAReadOnlyFolderADamagedSaveStillGivesWayToItsBackup) {
  engine::MemoryFiles& disk = useMemoryFiles();
  saveTwice();
  disk.put(saveFile().path(), {'b', 'a', 'd'});
  disk.setReadOnly(true);
  startGame();
  answerConsent();
  EXPECT_TRUE(logMentions("cannot move the save aside")) << "the log says the damaged file stays";
  EXPECT_TRUE(logMentions("loaded its backup"));
  EXPECT_EQ(noticeShown(),
            "Your last save was damaged, so the game loaded the one before it. It could not be moved out of the way.");
  run("expect /saveFileExists true\npress UI_Button_LoadGame\nseconds 1.5\nexpect /scene \"Scene_World_01\"");
  run("expect /saveMirror/characterName \"Ann\"");
  const auto kept = static_cast<engine::MemoryFiles&>(files()).contents(saveFile().path());
  EXPECT_EQ(kept, engine::MemoryFiles::Bytes({'b', 'a', 'd'})) << "the damaged file is where it was";
}

}  // namespace
