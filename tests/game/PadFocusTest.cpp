// The gamepad's focus as screens and windows open over the real scenes: while the player plays
// with the pad, what opens takes the focus (its first element, or the one it names), and the
// play screen's own buttons leave the pad to the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/runtime/Systems.h"
#include "engine/ui/Ui.h"
#include "support/GameFixture.h"

namespace {

class PadFocusTest : public testing_support::GameFixture {
 protected:
  std::string focused() {
    const engine::GameObject* o = engine().systems().ui.navigationFocus();
    return o ? o->name() : "";
  }
};

// One press of a pad button.
std::string pad(const std::string& button) {
  return "pad button " + button + " down\nframes 1\npad button " + button + " up\nframes 1\n";
}

// Each case is one game, played step by step; after each step the focus is on the element named
// ("" for none).
TEST_F(PadFocusTest, WhatOpensWhileThePadPlaysTakesTheFocus) {
  struct Step {
    std::string script;
    const char* focus;
  };
  struct Case {
    const char* what;
    bool saved;  // a save on disk, with this health
    int health;
    engine::PlatformKind platform;
    std::vector<Step> steps;
  } cases[] = {
      {"the consent popup answered with the pad", false, 0, engine::PlatformKind::desktop,
       {{"frames 2\n" + pad("dpdown") + pad("a") + "frames 1", "UI_Button_NewGame"}}},
      {"answered with the mouse, a pad plugged in; then the settings by pad", false, 0, engine::PlatformKind::desktop,
       {{"frames 2\npad axis leftx 0.1\nframes 1\npress UI_Button_ConsentNo\nframes 2", ""},
        {pad("dpdown") + pad("dpdown") + pad("a") + "frames 1", "UI_Slider_Music"}}},
      {"a returning player on the pad", true, 0, engine::PlatformKind::desktop,
       {{"frames 2\npress UI_Button_ConsentNo\n" + pad("dpdown") + pad("dpdown") + pad("dpdown") + pad("a") +
             "seconds 0.5",
         "UI_Button_No"},
        {pad("a") + "seconds 0.6", "UI_Button_NewGame"},
        // The world's own buttons, and the loot window, leave the pad to the game.
        {pad("dpdown") + pad("a") + "seconds 2.5\nexpect /scene \"Scene_World_01\"", ""},
        {"pad axis leftx 1\nseconds 3.2\npad axis leftx 0\nseconds 0.6\nexpect /loot/current 1", ""},
        {"pad axis leftx -1\nseconds 0.8\npad axis leftx 0\nseconds 0.6\nexpect /loot/current null", ""},
        {pad("start") + "frames 2\nexpect /paused true", "UI_Button_PauseResume"},
        {pad("a") + "frames 2\nexpect /paused false", ""},
        {pad("dpdown") + pad("dpdown") + pad("dpdown") + pad("a") + "seconds 0.6\nexpect /inventory/open true",
         "UI_Slot_1"}}},
      // The authoring environment's P key costs the last health point; the pad is touched after.
      {"the game-over window", true, 1, engine::PlatformKind::editor,
       {{"frames 2\npress UI_Button_ConsentNo\npress UI_Button_LoadGame\nseconds 2.5\nkey tap P\n" + pad("x") +
             "seconds 2\nexpect /character/health 0",
         "UI_Button_Respawn"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) std::filesystem::remove_all(entry.path());
    if (c.saved) {
      game::PlayerData save;
      save.characterName = "Pat";
      save.playerHealth = c.health;
      ASSERT_TRUE(saveFile().write(save).ok());
    }
    startGame(c.platform);
    for (const Step& step : c.steps) {
      run(step.script);
      EXPECT_EQ(focused(), step.focus) << step.script;
    }
  }
}

// The focus shows and the south button presses it: after the consent popup, New Game.
TEST_F(PadFocusTest, AfterTheConsentPopupTheSouthButtonStartsANewGame) {
  startGame();
  run("frames 2\n" + pad("dpdown") + pad("a") + "frames 1");
  const engine::GameObject* newGame = engine().systems().world.find("UI_Button_NewGame");
  bool outlined = false;
  for (const engine::UiQuad& q : engine().systems().ui.drawList().quads) outlined = outlined || (q.element == newGame && !q.texture);
  EXPECT_TRUE(outlined) << "the focus outline round New Game";
  run(pad("a") + "seconds 3\nexpect /scene \"Scene_PlayerCreation\"");
}

}  // namespace
