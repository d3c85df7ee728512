// The world's pause over the real scenes: the three ways to open it, a world that stands still
// behind it (no walking, no jump, no zoom, no burn), no pause for the dead, its three choices
// (resume, the settings and back, quit with or without saving first, a save that fails) and
// Escape stepping back.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/MemoryFiles.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/save/SaveFile.h"
#include "support/GameFixture.h"

using game::PlayerData;

namespace {

class PauseTest : public testing_support::GameFixture {
 protected:
  void enterWorld(engine::PlatformKind platform = engine::PlatformKind::desktop) {
    PlayerData p;
    p.characterName = "Lu";
    loadIntoWorld(p, platform);
    run("seconds 1\nclear-log");
  }
  // Opened, and its panel grown: the window's buttons can be pressed.
  void pause() { run("key tap Escape\nseconds 0.5\nexpect /paused true"); }
  void toQuestion() {
    pause();
    run("press UI_Button_PauseQuit\nseconds 0.5");
  }
  // Among the elements a pointer could press now, not covered by another.
  bool reachable(const std::string& element) {
    for (engine::GameObject* o : engine().get<engine::Ui>().navigable())
      if (o->name() == element) return true;
    return false;
  }
  bool visible(const std::string& element) { return engine().get<engine::Ui>().pressPoint(element).has_value(); }
  nlohmann::json position() { return dump()["character"]["position"]; }
  float x() { return position()[0].get<float>(); }
  void intoLava() {
    engine::GameObject* lava = engine().world().find("Lava_2");
    ASSERT_NE(lava, nullptr);
    engine().world().find("Character")->transform().setPosition(lava->transform().position() + engine::Vec3(0, 1.5f, 0));
    for (int i = 0; i < 120 && logged("cues", "cue", "HealthBar_Deduct") == 0; ++i) run("frames 1");
  }
  int health() { return dump()["character"]["health"].get<int>(); }
  float panelScale() {
    return engine().world().find("UI_Pause")->transform().find("UI_Window_Pause/Panel")->localScale().x;
  }
  std::string questionMessage() {
    engine::Transform* holder = &engine().world().find("UI_Pause")->transform();
    return holder->find("UI_Window_QuitSave/Panel/Message")->gameObject().getComponent<engine::Text>()->text();
  }
};

TEST_F(PauseTest, EscapeThePadsStartOrThePhonesButtonOpenTheWindowAndItsWayBackResumes) {
  struct Case {
    const char* how;
    engine::PlatformKind platform;
    const char* open;
    const char* resume;
  };
  const Case cases[] = {
      {"Escape, and Escape again", engine::PlatformKind::desktop, "key tap Escape", "key tap Escape"},
      // Opened with the pad, its first button has the focus: south presses Resume.
      {"the pad's start, and south", engine::PlatformKind::desktop, "pad button start down\nframes 1\npad button start up",
       "pad button a down\nframes 1\npad button a up\nframes 1"},
      {"the phone's button, and Resume", engine::PlatformKind::phone, "press UI_Button_Pause", "press UI_Button_PauseResume"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    enterWorld(c.platform);
    EXPECT_EQ(visible("UI_Button_Pause"), c.platform == engine::PlatformKind::phone) << "the button is a phone's";
    run("expect /paused false");
    run(c.open);
    run("seconds 0.5\nexpect /paused true");
    EXPECT_TRUE(visible("UI_Button_PauseResume"));
    EXPECT_FLOAT_EQ(panelScale(), 1.0f) << "the window popped open while the world stood still";
    EXPECT_EQ(logged("sounds", "name", "Inventory_Open"), 1);
    run(c.resume);
    run("expect /paused false");
    EXPECT_FALSE(visible("UI_Button_PauseResume"));
  }
}

TEST_F(PauseTest, TheWorldStandsStillWhileTheKeysAreHeldAndGoesOnAfterResume) {
  enterWorld();
  run("key down D\nseconds 0.3");
  const float walking = x();
  ASSERT_GT(walking, 14.5f) << "the character walks before the pause";
  run("key tap Escape\nframes 1");
  const auto where = position();
  const double size = dump()["camera"]["orthographicSize"].get<double>();
  run("seconds 1\nkey tap Space\nwheel 2\nseconds 0.5");
  EXPECT_EQ(position(), where) << "no walking while paused";
  EXPECT_EQ(logged("sounds", "name", "Jump"), 0) << "no jump while paused";
  run("expect /character/verticalSpeed 0");
  EXPECT_DOUBLE_EQ(dump()["camera"]["orthographicSize"].get<double>(), size) << "no zoom while paused";
  run("press UI_Button_PauseResume\nseconds 0.3\nexpect /character/verticalSpeed 0");
  EXPECT_GT(x(), where[0].get<float>() + 0.5f) << "the held key walks on after resume";
  // A key let go during the pause stops the walk, though the world never saw it go up.
  run("key tap Escape\nkey up D\nseconds 0.5\nkey tap Escape\nframes 2");
  const float stopped = x();
  run("seconds 0.5");
  EXPECT_FLOAT_EQ(x(), stopped);
}

TEST_F(PauseTest, LavaDoesNotBurnWhilePausedAndTheDeadCannotPause) {
  enterWorld();
  intoLava();
  ASSERT_EQ(health(), 6);
  pause();
  run("seconds 3");
  EXPECT_EQ(health(), 6) << "two more burns would have come, and death";
  run("press UI_Button_PauseResume\nseconds 1.1");
  EXPECT_EQ(health(), 2) << "the lava goes on burning after resume";
  run("seconds 1\nexpect /character/health 0\nkey tap Escape\nseconds 0.5\nexpect /paused false");
  EXPECT_FALSE(visible("UI_Button_PauseResume"));
}

TEST_F(PauseTest, SettingsOpenOverThePauseAndReturnToIt) {
  enterWorld();
  pause();
  run("press UI_Button_PauseSettings\nframes 2");
  EXPECT_TRUE(visible("UI_Slider_Music"));
  // Escape is the settings window's while it is open: the pause does not step back under it.
  run("key tap Escape\nframes 2\nexpect /paused true");
  EXPECT_TRUE(visible("UI_Slider_Music"));
  EXPECT_FALSE(reachable("UI_Button_PauseResume")) << "the settings window covers the pause window";
  run("press UI_Button_SettingsClose\nframes 2\nexpect /paused true");
  EXPECT_FALSE(visible("UI_Slider_Music"));
  EXPECT_TRUE(reachable("UI_Button_PauseResume"));
  run("press UI_Button_PauseResume\nexpect /paused false");
}

TEST_F(PauseTest, QuittingWithASaveWritesItThenTheMenuShows) {
  enterWorld();
  run("key down D\nseconds 0.4");
  toQuestion();
  const auto where = position();
  run("press UI_Button_QuitSave");
  const auto saved = saveFile().read();
  ASSERT_TRUE(saved.ok());
  EXPECT_NEAR(saved->playerPosX, where[0].get<float>(), 1e-4);
  EXPECT_NEAR(saved->playerPosY, where[1].get<float>(), 1e-4);
  run("seconds 0.9\nexpect /scene \"Scene_World_01\"");
  EXPECT_EQ(position(), where) << "the world stands still behind the loading screen";
  run("seconds 0.6\nkey up D\nexpect /scene \"Scene_MainMenu\"\nexpect /paused false");
  const double worldTime = engine().time().time;
  run("frames 2");
  EXPECT_GT(engine().time().time, worldTime) << "the menu's world runs again";
}

// A save that fails keeps the player in the question, saying why; quitting without saving then
// leaves the save as it was.
TEST_F(PauseTest, ASaveThatFailsStaysAndQuittingWithoutSavingLeavesTheSaveAsItWas) {
  engine::MemoryFiles& memory = useMemoryFiles();
  enterWorld();
  const auto before = memory.contents(saveFile().path());
  ASSERT_TRUE(before);
  run("key down D\nseconds 0.4\nkey up D");
  toQuestion();
  memory.setReadOnly(true);
  run("press UI_Button_QuitSave\nseconds 1.5\nexpect /scene \"Scene_World_01\"\nexpect /paused true");
  EXPECT_NE(questionMessage().find("Could not save the game"), std::string::npos) << questionMessage();
  memory.setReadOnly(false);
  run("press UI_Button_QuitNoSave\nseconds 1.5\nexpect /scene \"Scene_MainMenu\"");
  EXPECT_EQ(memory.contents(saveFile().path()), before);
}

// On a browser page a save lasts once the page has written it back: the question waits for
// that, stays saying why when the write-back fails, and leaves once one succeeds.
TEST_F(PauseTest, QuittingWithASaveWaitsForItsWriteBack) {
  engine::MemoryFiles& memory = useMemoryFiles();
  enterWorld();
  toQuestion();
  memory.setWriteBackLater(true);
  run("press UI_Button_QuitSave\nseconds 1.5\nexpect /scene \"Scene_World_01\"");
  EXPECT_EQ(questionMessage(), "");
  // The question's buttons wait for the save.
  run("press UI_Button_QuitNoSave\nseconds 1.5\nexpect /scene \"Scene_World_01\"");
  memory.finishWriteBack(engine::IoError{engine::IoError::Kind::other, "cannot write it back: the storage is full"});
  run("frames 1\nexpect /paused true");
  EXPECT_EQ(questionMessage(), "Could not save the game:\nthe storage is full");
  run("press UI_Button_QuitSave\nseconds 1.5\nexpect /scene \"Scene_World_01\"");
  memory.finishWriteBack();
  run("seconds 1.5\nexpect /scene \"Scene_MainMenu\"");
}

TEST_F(PauseTest, EscapeStepsBackFromTheQuestionToTheWindowToPlay) {
  enterWorld();
  toQuestion();
  run("key tap Escape\nseconds 0.5\nexpect /paused true");
  EXPECT_TRUE(visible("UI_Button_PauseResume"));
  EXPECT_FALSE(visible("UI_Button_QuitSave"));
  run("press UI_Button_PauseQuit\nseconds 0.5\npress UI_Button_QuitBack\nseconds 0.5");
  EXPECT_TRUE(visible("UI_Button_PauseResume"));
  run("key tap Escape\nexpect /paused false");
}

}  // namespace
