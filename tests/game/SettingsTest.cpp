// The settings window over the real scenes: each setting does what it says and is there again
// after a restart, key bindings (walking with the new key, swaps, refusals), the gamepad
// (walking, jumping, the UI focus, unplugging), and settings files that are damaged or foreign.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Systems.h"
#include "engine/ui/Ui.h"
#include "game/save/SaveFile.h"
#include "support/GameFixture.h"

namespace {

class SettingsTest : public testing_support::GameFixture {
 public:
  // Public, for the tables of cases.
  using GameFixture::engine;
  using GameFixture::logged;
  using GameFixture::run;
  // A fresh data directory for the next start.
  void clearData() {
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) std::filesystem::remove_all(entry.path());
  }
  void startInMenu() {
    startGame();
    answerConsent();
    run("clear-log");
  }
  void restart() {
    run("press UI_Button_SettingsClose");
    startInMenu();
  }
  // A returning player in the world, standing on the ground.
  void enterWorld() {
    game::PlayerData p;
    p.characterName = "Tess";
    loadIntoWorld(p);
    run("seconds 3\nexpect /character/grounded true\nclear-log");
  }
  nlohmann::json settings() { return dump()["settings"]; }
  int movement() { return dump()["character"]["movementInt"].get<int>(); }
  float x() { return dump()["character"]["position"][0].get<float>(); }
  bool logged(const std::string& part) {
    for (const auto& line : engine().log().lines())
      if (line.text.find(part) != std::string::npos) return true;
    return false;
  }
  // A pointer dragged along a slider from its centre to `fraction` of its width (past the ends
  // when outside 0..1).
  void drag(const std::string& slider, float fraction) {
    const engine::GameObject* o = engine().systems().world.find(slider);
    ASSERT_TRUE(o);
    const engine::UiRect r = *engine().systems().ui.screenRect(*o);
    const float px = r.min.x + fraction * r.size().x, py = r.centre().y;
    run("hold " + slider + "\nmouse " + std::to_string(px) + " " + std::to_string(py) + "\nframes 2");
    run("mouse " + std::to_string(px) + " " + std::to_string(py) + "\nframes 1");
    engine().systems().input.mouseButtonEvent(0, false);
    run("frames 1");
  }
  float musicHeard() {
    const engine::GameObject* music = engine().systems().world.find("MainMenu_Music");
    return music->getComponent<engine::AudioSource>()->heardVolume();
  }
  float gearWidth() {
    const engine::GameObject* gear = engine().systems().world.find("UI_Button_Settings");
    return engine().systems().ui.screenRect(*gear)->size().x;
  }
};

TEST_F(SettingsTest, TheDefaultsAreTheGameAsItWasAndNoFileIsWrittenForThem) {
  startInMenu();
  EXPECT_EQ(settings(), nlohmann::json::parse(R"({"musicVolume": 100, "effectsVolume": 100, "uiScale": 100,
      "fullscreen": false, "bindings": {"left": "A", "right": "D", "jump": "Space"}, "gamepad": false})"));
  EXPECT_FLOAT_EQ(musicHeard(), 0.6f) << "the music source's own volume, unscaled";
  EXPECT_FLOAT_EQ(engine().systems().ui.scale(), 1.0f);
  run("press UI_Button_Settings\npress UI_Button_SettingsClose\nseconds 1");
  EXPECT_FALSE(files().isRegularFile((data.path() / "settings.json").string()));
}

// Each setting, changed in the window, acts at once and is found as left after a restart.
TEST_F(SettingsTest, EachSettingActsAtOnceAndIsKeptAcrossARestart) {
  struct Case {
    std::string name;
    std::function<void(SettingsTest&)> change;
    std::string pointer;
    nlohmann::json value;
    std::function<void(SettingsTest&)> check;
  } cases[] = {
      {"music", [](SettingsTest& t) { t.drag("UI_Slider_Music", 0.5f); }, "/musicVolume", 50,
       [](SettingsTest& t) { EXPECT_NEAR(t.musicHeard(), 0.3f, 1e-4); }},
      {"effects", [](SettingsTest& t) { t.drag("UI_Slider_Effects", 0.25f); }, "/effectsVolume", 25,
       [](SettingsTest& t) {
         EXPECT_NEAR(t.engine().systems().audio.groupVolume(engine::AudioGroup::effects), 0.25f, 1e-4);
         EXPECT_NEAR(t.musicHeard(), 0.6f, 1e-4) << "the music keeps its own volume";
       }},
      {"ui scale", [](SettingsTest& t) { t.drag("UI_Slider_UiScale", 1.0f); }, "/uiScale", 150,
       [](SettingsTest& t) { EXPECT_NEAR(t.engine().systems().ui.scale(), 1.5f, 1e-4); }},
      {"fullscreen", [](SettingsTest& t) { t.run("press UI_Toggle_Fullscreen"); }, "/fullscreen", true,
       [](SettingsTest& t) { EXPECT_TRUE(t.engine().systems().platform.fullscreen()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearData();
    startInMenu();
    const float gear = gearWidth();
    run("press UI_Button_Settings");
    c.change(*this);
    EXPECT_EQ(settings().at(nlohmann::json::json_pointer(c.pointer)), c.value);
    c.check(*this);
    if (c.name == "ui scale") {
      EXPECT_NEAR(gearWidth(), gear * 1.5f, 0.5f);
    }
    restart();
    EXPECT_EQ(settings().at(nlohmann::json::json_pointer(c.pointer)), c.value) << "after a restart";
    c.check(*this);
  }
}

TEST_F(SettingsTest, ASliderDraggedPastItsEndsStopsAtThem) {
  startInMenu();
  run("press UI_Button_Settings");
  drag("UI_Slider_UiScale", 3.0f);
  EXPECT_EQ(settings()["uiScale"], 150);
  drag("UI_Slider_UiScale", -2.0f);
  EXPECT_EQ(settings()["uiScale"], 75);
  drag("UI_Slider_Music", -0.5f);
  EXPECT_EQ(settings()["musicVolume"], 0);
  EXPECT_FLOAT_EQ(musicHeard(), 0.0f);
}

// A touchpad's tap (or a quick finger) goes down and up within one frame: the slider takes the
// value under it all the same.
TEST_F(SettingsTest, APressAndReleaseWithinOneFrameSetsASliderWhereItLands) {
  for (auto platform : {engine::PlatformKind::desktop, engine::PlatformKind::phone}) {
    SCOPED_TRACE(platform == engine::PlatformKind::phone ? "a finger" : "the mouse");
    clearData();
    startGame(platform);
    answerConsent();
    run("press UI_Button_Settings\nseconds 0.5");
    const engine::UiRect r = *engine().systems().ui.screenRect(*engine().systems().world.find("UI_Slider_Effects"));
    const engine::Vec2 at{r.min.x + 0.25f * r.size().x, r.centre().y};
    auto& input = engine().systems().input;
    if (platform == engine::PlatformKind::phone) {
      input.touchEvent(0, engine::TouchPhase::began, at);
      input.touchEvent(0, engine::TouchPhase::ended, at);
    } else {
      input.mouseMove(at);
      input.mouseButtonEvent(0, true);
      input.mouseButtonEvent(0, false);
    }
    run("frames 2");
    EXPECT_EQ(settings()["effectsVolume"], 25);
  }
}

// The fullscreen box shows its tick exactly while fullscreen is on: the check mark is painted.
TEST_F(SettingsTest, TheFullscreenBoxIsTickedWhileFullscreenIsOn) {
  startInMenu();
  run("press UI_Button_Settings\nseconds 0.5");
  // The game starts again below: the UI is asked for anew each time.
  const auto tickPainted = [&] {
    const engine::GameObject* mark = engine().systems().world.find("Checkmark");
    const auto& quads = engine().systems().ui.drawList().quads;
    return mark && std::any_of(quads.begin(), quads.end(), [&](const engine::UiQuad& q) { return q.element == mark; });
  };
  EXPECT_FALSE(tickPainted());
  for (bool on : {true, false, true}) {
    run("press UI_Toggle_Fullscreen\nframes 1");
    ASSERT_EQ(settings()["fullscreen"], on);
    EXPECT_EQ(tickPainted(), on) << (on ? "fullscreen on" : "fullscreen off");
  }
  restart();
  run("press UI_Button_Settings\nseconds 0.5");
  EXPECT_TRUE(tickPainted()) << "ticked again after a restart";
}

TEST_F(SettingsTest, AReboundKeyWalksAndTheOldOneDoesNot) {
  enterWorld();
  run("press UI_Button_Settings\npress UI_Button_Bind_Left\nkey tap J\npress UI_Button_SettingsClose");
  EXPECT_EQ(settings()["bindings"]["left"], "J");
  run("key down A\nframes 10");
  EXPECT_EQ(movement(), 0) << "A walks no more";
  run("key up A\nframes 1");
  const float before = x();
  run("key down J\nframes 20");
  EXPECT_EQ(movement(), -1);
  EXPECT_LT(x(), before - 1);
  run("key up J\nframes 2");
  EXPECT_EQ(movement(), 0);
}

TEST_F(SettingsTest, AKeyBoundElsewhereSwapsAndResetBringsTheDefaultsBack) {
  startInMenu();
  run("press UI_Button_Settings\npress UI_Button_Bind_Jump\nkey tap D");
  EXPECT_EQ(settings()["bindings"], nlohmann::json::parse(R"({"left": "A", "right": "Space", "jump": "D"})"));
  run("press UI_Button_Bind_Reset");
  EXPECT_EQ(settings()["bindings"], nlohmann::json::parse(R"({"left": "A", "right": "D", "jump": "Space"})"));
}

// Escape cancels; keys the menus or the system need are refused with a message, and the
// rebinding still waits for a key it can take.
TEST_F(SettingsTest, EscapeCancelsARebindingAndKeysThatCannotBeBoundAreRefused) {
  startInMenu();
  run("press UI_Button_Settings\npress UI_Button_Bind_Right\nkey tap Escape");
  EXPECT_EQ(settings()["bindings"]["right"], "D");
  run("press UI_Button_Bind_Right\nkey tap Return");
  EXPECT_EQ(settings()["bindings"]["right"], "D");
  EXPECT_TRUE(logged("Return cannot be bound"));
  run("key tap K");
  EXPECT_EQ(settings()["bindings"]["right"], "K") << "still waiting after the refusal";
}

TEST_F(SettingsTest, TheGamepadWalksWithADeadZoneJumpsAndStopsWhenUnplugged) {
  enterWorld();
  run("pad axis leftx 0.2\nframes 5");
  EXPECT_EQ(settings()["gamepad"], true);
  EXPECT_EQ(movement(), 0) << "inside the dead zone";
  const float before = x();
  run("pad axis leftx 0.9\nframes 20");
  EXPECT_EQ(movement(), 1);
  EXPECT_GT(x(), before + 1);
  run("pad unplug\nframes 2");
  EXPECT_EQ(settings()["gamepad"], false);
  EXPECT_EQ(movement(), 0) << "unplugging mid-walk stops the walk";
  run("pad button dpleft down\nframes 5");
  EXPECT_EQ(movement(), -1) << "the d-pad walks too, on a pad plugged in again";
  run("pad button dpleft up\nframes 2\npad button a down\nframes 1");
  EXPECT_NEAR(dump()["character"]["verticalSpeed"].get<float>(), 2.2f, 1e-4);
  EXPECT_EQ(logged("sounds", "name", "Jump"), 1);
  run("pad button a up\nframes 1");
}

// From the main menu into the creator with the d-pad and the south button only; in the world a
// south press on a focused button presses it rather than jumping.
TEST_F(SettingsTest, TheDpadMovesAVisibleFocusInReadingOrderAndSouthPressesIt) {
  startInMenu();
  auto& ui = engine().systems().ui;
  std::vector<std::string> order;
  for (const engine::GameObject* o : ui.navigable()) order.push_back(o->name());
  EXPECT_EQ(order, (std::vector<std::string>{"UI_Button_Quit", "UI_Button_Settings", "UI_Button_NewGame",
                                             "UI_Button_LoadGame"}));
  run("pad button dpdown down\nframes 1\npad button dpdown up\nframes 1");
  ASSERT_TRUE(ui.navigationFocus());
  EXPECT_EQ(ui.navigationFocus()->name(), "UI_Button_Quit");
  run("pad button dpdown down\nframes 1\npad button dpdown up\nframes 1");
  EXPECT_EQ(ui.navigationFocus()->name(), "UI_Button_Settings");
  run("pad button a down\nframes 1\npad button a up\nframes 1");
  EXPECT_TRUE(ui.isVisible(*engine().systems().world.find("UI_Window_Settings")));
  // The window opened takes the focus: its music slider first, and the d-pad steps it.
  EXPECT_EQ(ui.navigationFocus()->name(), "UI_Slider_Music");
  run("pad button dpleft down\nframes 1\npad button dpleft up\nframes 1");
  EXPECT_EQ(settings()["musicVolume"], 95);
  run("pad button dpup down\nframes 1\npad button dpup up\nframes 1");
  EXPECT_EQ(ui.navigationFocus()->name(), "UI_Button_SettingsClose") << "wraps round to the last";
  run("pad button a down\nframes 1\npad button a up\nframes 1");
  EXPECT_EQ(engine().systems().world.find("UI_Window_Settings"), nullptr) << "closed";
  EXPECT_EQ(ui.navigationFocus()->name(), "UI_Button_NewGame") << "the menu back, its first button focused";
  run("pad button dpdown down\nframes 1\npad button dpdown up\nframes 1");
  run("pad button dpup down\nframes 1\npad button dpup up\nframes 1");
  EXPECT_EQ(ui.navigationFocus()->name(), "UI_Button_NewGame");
  run("pad button a down\nframes 1\npad button a up\nseconds 2");
  EXPECT_EQ(dump()["scene"], "Scene_PlayerCreation");
}

TEST_F(SettingsTest, ASouthPressOnAFocusedButtonInTheWorldDoesNotJump) {
  enterWorld();
  run("pad button dpdown down\nframes 1\npad button dpdown up\nframes 1");
  ASSERT_TRUE(engine().systems().ui.navigationFocus());
  run("pad button a down\nframes 2");
  EXPECT_EQ(logged("sounds", "name", "Jump"), 0);
  run("pad button a up\nframes 1\npad button b down\nframes 1\npad button b up\nframes 1");
  EXPECT_FALSE(engine().systems().ui.navigationFocus()) << "east drops the focus";
}

// A file that is not JSON, or JSON of someone else's, is reported, kept aside, and the
// defaults are used; values out of range are clamped and logged.
TEST_F(SettingsTest, ADamagedOrForeignSettingsFileIsSetAsideAndOutOfRangeValuesAreClamped) {
  struct Case {
    std::string name, content, logs;
    bool setAside;
    nlohmann::json music, uiScale, left;
  } cases[] = {
      {"damaged", "{\"format\": \"blockside-settings\", \"musicVolume\": 4", "not readable as JSON", true, 100, 100, "A"},
      {"foreign", R"({"volume": 3})", "not a Blockside settings file", true, 100, 100, "A"},
      {"out of range",
       R"({"format": "blockside-settings", "musicVolume": 250, "uiScale": 10, "bindings": {"left": "J"}})",
       "musicVolume 250 is outside 0..100", false, 100, 75, "J"},
      {"refused key", R"({"format": "blockside-settings", "bindings": {"left": "Escape", "right": "J"}})",
       "Escape cannot be bound", false, 100, 100, "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearData();
    std::ofstream(data.path() / "settings.json") << c.content;
    startInMenu();
    EXPECT_TRUE(logged(c.logs));
    EXPECT_EQ(files().isRegularFile((data.path() / "settings.json.damaged").string()), c.setAside);
    EXPECT_EQ(settings()["musicVolume"], c.music);
    EXPECT_EQ(settings()["uiScale"], c.uiScale);
    EXPECT_EQ(settings()["bindings"]["left"], c.left);
  }
}

}  // namespace
