// The main menu and the character creator over the real scenes: new game, load game, the
// confirmation, colours and the name, Quit and Back, and where each press leads.
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Material.h"
#include "engine/ui/Ui.h"
#include "game/frame/LoadingManager.h"
#include "game/frame/ScriptManager.h"
#include "game/frame/SmallComponents.h"
#include "game/frame/SoundManager.h"
#include "game/save/Data_Management.h"
#include "game/save/SaveFile.h"
#include "support/GameFixture.h"

using game::PlayerData;
using game::SaveFile;

namespace {

// Drives the real menu and creator scenes through short text scripts that press buttons by name
// and let game time pass, then checks the scene, the save on disk and the log of sounds, cues and
// advertisements. A save has to be written before startGame, and the consent popup answered before
// the menu is used. The helpers end by clearing the log, so a count in a test covers what happened
// after them. The save folder outlives a restart within one test, which some cases rely on and
// others have to undo.
class MenuFlowTest : public testing_support::GameFixture {
 protected:
  // A save on disk before the game starts, as a returning player has.
  void writeSave(const char* name, float x = 0, float y = 0) {
    PlayerData p;
    p.characterName = name;
    p.playerPosX = x;
    p.playerPosY = y;
    // A failed ASSERT leaves this helper but not the test that called it, which would go on
    // without its save.
    ASSERT_TRUE(saveFile().write(p).ok());
  }
  void toMenu() {
    answerConsent();
    run("clear-log");
  }
  // Works only while no save exists: with one, New Game opens the confirmation and the scene check
  // here fails. The second clear-log drops the sound, cue and advertisement of the New Game press,
  // so tests count from zero inside the creator.
  void toCreator() {
    toMenu();
    run("press UI_Button_NewGame\nseconds 1.5\nexpect /scene \"Scene_PlayerCreation\"\nclear-log");
  }
  game::Data_Management& data_() { return *game::ScriptManager::find(engine().systems())->dataManagement; }
  // Reads the colour from the material on the character's Head child, so a press is judged by what
  // the model wears rather than by a stored index.
  std::string headMaterial() {
    auto* head = engine().world().find("Character")->transform().find("Head");
    return head->gameObject().getComponent<engine::MeshRenderer>()->sharedMaterial()->name();
  }
};

TEST_F(MenuFlowTest, NewGameWithoutASaveGoesStraightToTheCreator) {
  startGame();
  toMenu();
  run("press UI_Button_NewGame");
  EXPECT_EQ(logged("ads", "kind", "interstitial"), 1);
  EXPECT_EQ(logged("sounds", "name", "MainMenu_Buttons"), 1);
  EXPECT_EQ(logged("cues", "cue", "LoadingScreen_Enlarge"), 1);
  // Brackets the scene change: 0.9 s after the press the menu is still up, and by 1.5 s the
  // creator has replaced it. Other tests wait 1.5 s for the same reason.
  run("seconds 0.9\nexpect /scene \"Scene_MainMenu\"\nseconds 0.6\nexpect /scene \"Scene_PlayerCreation\"");
}

TEST_F(MenuFlowTest, NewGameOverASaveAsksFirstAndNoKeepsIt) {
  writeSave("Ann");
  startGame();
  toMenu();
  // Two seconds is longer than a scene change takes, so still being in the menu shows that none
  // was started.
  run("press UI_Button_NewGame\nseconds 2\nexpect /scene \"Scene_MainMenu\"");
  EXPECT_EQ(logged("cues", "cue", "ConfirmNewGame_BG_Open"), 1);
  EXPECT_EQ(logged("cues", "cue", "Button_NewGame_ShiftRight"), 1);
  EXPECT_EQ(logged("cues", "cue", "Button_LoadGame_ShiftRight"), 1);
  run("clear-log\npress UI_Button_No\nseconds 1");
  EXPECT_EQ(logged("cues", "cue", "ConfirmNewGame_BG_Close"), 1);
  EXPECT_EQ(logged("cues", "cue", "Button_NewGame_ShiftLeft"), 1);
  EXPECT_EQ(logged("cues", "cue", "Button_LoadGame_ShiftLeft"), 1);
  EXPECT_EQ(logged("ads", "kind", "interstitial"), 0) << "no and yes ask for no advertisement";
  run("expect /saveFileExists true\nexpect /saveMirror/characterName \"Ann\"\nexpect /scene \"Scene_MainMenu\"");
}

TEST_F(MenuFlowTest, YesDeletesTheSaveBeforeTheCreatorLoads) {
  writeSave("Ann");
  startGame();
  toMenu();
  // The file and the mirrored name are checked before any more time is given, so the deletion has
  // to come from the press itself and not from the later scene load.
  run("press UI_Button_NewGame\nseconds 1\npress UI_Button_Yes\nexpect /saveFileExists false\n"
      "expect /saveMirror/characterName null\nseconds 1.5\nexpect /scene \"Scene_PlayerCreation\"");
}

TEST_F(MenuFlowTest, LoadGameWithoutASaveShowsTheMessageOnly) {
  startGame();
  toMenu();
  run("press UI_Button_LoadGame\nseconds 2\nexpect /scene \"Scene_MainMenu\"");
  EXPECT_EQ(logged("cues", "cue", "NoSaveExistsMsg_Open"), 1);
  EXPECT_TRUE(dump()["log"]["sounds"].empty()) << "no sound on this path";
  EXPECT_EQ(logged("ads", "kind", "interstitial"), 1) << "the advertisement is still asked for";
}

TEST_F(MenuFlowTest, LoadGameWithASaveOpensTheWorld) {
  writeSave("Ann", 20.5f, 28.5f);
  startGame();
  toMenu();
  run("press UI_Button_LoadGame\nseconds 1.5\nexpect /scene \"Scene_World_01\"");
  EXPECT_EQ(logged("cues", "cue", "Button_LoadGame_Press"), 1);
  EXPECT_EQ(logged("sounds", "name", "MainMenu_Buttons"), 1);
}

TEST_F(MenuFlowTest, ColourButtonsWrapAroundTheirLists) {
  startGame();
  toCreator();
  const auto heads = data_().headColours;
  ASSERT_GE(heads.size(), 4u);
  run("press UI_Button_HeadPlus");
  EXPECT_EQ(headMaterial(), heads[1]->name());
  // Starts at 1 because one press was already made. With four colours the presses go 1, then 2, 3
  // and back to 0: four in all, which is also the number of sounds expected below.
  for (size_t i = 1; i < heads.size(); ++i) run("press UI_Button_HeadPlus");
  EXPECT_EQ(headMaterial(), heads[0]->name()) << "n presses come back to the first";
  EXPECT_EQ(logged("sounds", "name", "Inventory_SlotPress"), static_cast<int>(heads.size()));
  ASSERT_GE(data_().bodyColours.size(), 6u);
}

TEST_F(MenuFlowTest, AnEmptyNameIsRefused) {
  startGame();
  toCreator();
  run("press UI_Button_Play\nseconds 2\nexpect /scene \"Scene_PlayerCreation\"\nexpect /saveFileExists false");
  // The advertisement is asked for even though the name is refused.
  EXPECT_EQ(logged("ads", "kind", "interstitial"), 1);
  EXPECT_EQ(logged("sounds", "name", "Inventory_SlotPress"), 1);
  EXPECT_EQ(logged("cues", "cue", "PlayerNameInputField_InvalidName"), 1);
}

TEST_F(MenuFlowTest, PlayStoresTheNameAsTypedAndTheColoursThenLoadsTheWorld) {
  // The first name mixes accented, emoji and Arabic characters, which must survive the save
  // unchanged. The second is a single space: it counts as a name, unlike an empty field, and must
  // not be trimmed.
  for (const std::string name : {"Zoë 🙂 ﷽", " "}) {
    startGame();
    toCreator();
    run("press UI_InputField_Name\ntype " + name + "\npress UI_Button_HeadPlus\npress UI_Button_LowerBodyPlus\n"
        "press UI_Button_LowerBodyPlus\npress UI_Button_Play");
    // Read before any further time passes. One head press gives index 1, two lower body presses
    // give 2, and the untouched upper body stays at 0.
    auto saved = saveFile().read();
    ASSERT_TRUE(saved.ok()) << "the save is written before the world loads";
    EXPECT_EQ(saved->characterName, name);
    EXPECT_EQ(saved->headColourIndex, 1);
    EXPECT_EQ(saved->upperBodyColourIndex, 0);
    EXPECT_EQ(saved->lowerBodyColourIndex, 2);
    run("seconds 1.5\nexpect /scene \"Scene_World_01\"\nframes 2");
    // Without this the second round would find a save, and New Game would ask for confirmation
    // instead of opening the creator.
    std::filesystem::remove(saveFile().path());
  }
}

TEST_F(MenuFlowTest, TheMenuMusicPlaysIntoTheCreatorAndEndsInTheWorld) {
  startGame();
  toCreator();
  EXPECT_NE(engine().world().find("MainMenu_Music"), nullptr);
  run("press UI_InputField_Name\ntype Ann\npress UI_Button_Play\nseconds 1.5\nexpect /scene \"Scene_World_01\"\nframes 2");
  EXPECT_EQ(engine().world().find("MainMenu_Music"), nullptr);
}

TEST_F(MenuFlowTest, ReturningToTheMenuMakesNoSecondUniversalObject) {
  writeSave("Ann", 20.5f, 28.5f);
  startGame();
  toMenu();
  run("press UI_Button_LoadGame\nseconds 1.5\nexpect /scene \"Scene_World_01\"");
  game::ScriptManager::find(engine().systems())->loadingManager->LoadScene("Scene_MainMenu");
  run("seconds 1.5\nexpect /scene \"Scene_MainMenu\"\nframes 2");
  int hubs = 0;
  // Counts by walking the world, since find returns a single object and could not reveal a
  // duplicate.
  engine().world().forEachObject([&](engine::GameObject& o) { hubs += o.name() == "UniversalComponents"; });
  EXPECT_EQ(hubs, 1);
  EXPECT_NE(engine().world().find("MainMenu_Music"), nullptr) << "the menu's own music starts again";
}

// Only an installed desktop game may end itself; a phone's app and a web page are ended by their
// system. Quitting ends the run after its frame: the script's later lines do not run.
TEST_F(MenuFlowTest, QuitEndsTheGameOnTheDesktopOnly) {
  struct Case {
    engine::PlatformKind platform;
    bool shown;
  };
  for (const Case c : {Case{engine::PlatformKind::desktop, true}, Case{engine::PlatformKind::editor, true},
                       Case{engine::PlatformKind::phone, false}, Case{engine::PlatformKind::web, false}}) {
    SCOPED_TRACE(engine::platformKindName(c.platform));
    startGame(c.platform);
    toMenu();
    // No press point means the button cannot be pressed on that platform, and the round ends
    // there.
    EXPECT_EQ(engine().get<engine::Ui>().pressPoint("UI_Button_Quit").has_value(), c.shown);
    if (!c.shown) continue;
    const uint64_t frame = engine().time().frameCount;
    // The two lines left over are the 30 frames and a check against a scene that does not exist,
    // which would fail with another message if it ran.
    EXPECT_EQ(failure("press UI_Button_Quit\nframes 30\nexpect /scene \"not reached\""),
              "test script:1: the game quit; the 2 command lines after this one did not run\n");
    EXPECT_TRUE(engine().get<engine::Platform>().quitRequested());
    // Had the script gone on, the count would have risen by the 30 frames as well.
    EXPECT_EQ(engine().time().frameCount, frame + 2) << "no frame follows the one that quit";
  }
}

// The music already playing goes on, rather than a second one starting with the menu.
TEST_F(MenuFlowTest, BackLeavesTheCreatorForTheMenuKeepingNothing) {
  startGame();
  toCreator();
  // Held from before the press, so the last check can tell the same music object from a new one
  // with the same name.
  const engine::ObjectRef music = engine().world().find("MainMenu_Music");
  ASSERT_TRUE(music);
  // Clears the log just before Back, so the colour press leaves nothing in the counts. The typed
  // name and changed colour give Back something to discard.
  run("press UI_InputField_Name\ntype Ann\npress UI_Button_HeadPlus\nclear-log\npress UI_Button_Back");
  EXPECT_EQ(logged("sounds", "name", "MainMenu_Buttons"), 1);
  EXPECT_EQ(logged("ads", "kind", "interstitial"), 0);
  run("seconds 1.5\nexpect /scene \"Scene_MainMenu\"\nframes 2\nexpect /saveFileExists false\n"
      "expect /saveMirror/characterName null");
  int musics = 0;
  // Skips objects already marked destroyed, which the walk may still visit, so a copy on its way
  // out is not counted as a second music.
  engine().world().forEachObject([&](engine::GameObject& o) { musics += o.name() == "MainMenu_Music" && !o.isDestroyed(); });
  EXPECT_EQ(musics, 1);
  EXPECT_EQ(engine().world().find("MainMenu_Music"), music.get());
}

TEST_F(MenuFlowTest, ConsentIsAskedOnceAndInitialisesTheAds) {
  startGame();
  // Consent is null until answered and false after No, so a refusal differs from no answer; either
  // way the ads are initialised once the popup is answered.
  run("frames 2\nexpect /ads/initialised false\nexpect /ads/consent null\npress UI_Button_ConsentNo\n"
      "expect /ads/initialised true\nexpect /ads/consent false");
  EXPECT_FALSE(engine().world().find("UI_Window_Consent")) << "the popup closed";
  // Starts again over the same save folder, where the earlier answer has to be found.
  startGame();
  run("frames 2\nexpect /ads/initialised true\nexpect /ads/consent false");
  EXPECT_FALSE(engine().world().find("UI_Window_Consent")) << "the next start does not ask again";
}

}  // namespace

namespace {

class FrameComponentsTest : public testing_support::GameFixture {};

TEST_F(FrameComponentsTest, TheMenuAsksForSixtyFramesASecond) {
  startGame();
  EXPECT_EQ(engine().time().targetFrameRate, 60);
}

TEST_F(FrameComponentsTest, OpenSceneSwitchesToBuildPositionOneWithoutTheLoadingScreen) {
  startGame();
  run("frames 2\npress UI_Button_ConsentNo\nclear-log");
  engine::GameObject& host = engine().world().create("SceneSwitch");
  auto& open = host.addComponent<game::openScene>();
  // The object is built by hand rather than loaded with a scene, so it is awakened here before
  // open() is called.
  engine().world().awaken(host);
  open.open();
  // A single frame is enough here, against the 1.5 s allowed when the loading screen is used.
  run("frames 1\nexpect /scene \"Scene_PlayerCreation\"");
  EXPECT_EQ(logged("cues", "cue", "LoadingScreen_Enlarge"), 0);
}

TEST_F(FrameComponentsTest, AnUnknownSoundNamePlaysNothing) {
  startGame();
  run("frames 2\nclear-log");
  auto* sounds = game::ScriptManager::find(engine().systems())->soundManager;
  sounds->PlaySoundOnce("NoSuchSound");
  sounds->PlaySoundOnce("jump");  // names are compared exactly
  EXPECT_TRUE(dump()["log"]["sounds"].empty());
  // The exact name does reach the log, which shows that the empty log above comes from the names
  // and not from a sound manager that logs nothing.
  sounds->PlaySoundOnce("Jump");
  EXPECT_EQ(logged("sounds", "name", "Jump"), 1);
}

}  // namespace
