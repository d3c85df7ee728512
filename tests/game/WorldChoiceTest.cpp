// The character creator's choice of a new world over the real scene: the window opens with a
// random seed, refuses seeds that are not whole numbers in range, marks the size chosen, and
// Start does what Play does with the choice kept for the world scene; by mouse, by touch and
// by the pad.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/runtime/Systems.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/frame/ScriptManager.h"
#include "game/menus/WorldChoiceWindow.h"
#include "game/save/Data_Management.h"
#include "game/world/Tunables.h"
#include "support/GameFixture.h"

namespace {

using game::world::WorldChoice;
namespace tunables = game::world::tunables;

// Each test plays the real menus through script commands, then reads the result from live
// interface objects, the save mirror or the log.
class WorldChoiceTest : public testing_support::GameFixture {
 protected:
  // Leaves the game in the creator scene. An empty name types nothing, so the name field stays
  // untouched. The log is cleared last, so that counts taken by a test cover only what happened in
  // the creator or later.
  void toCreatorNamed(const char* name, engine::PlatformKind platform = engine::PlatformKind::desktop) {
    startGame(platform);
    answerConsent();
    run("press UI_Button_NewGame\nseconds 1.5\nexpect /scene \"Scene_PlayerCreation\"");
    if (*name) run(std::string("press UI_InputField_Name\ntype ") + name + "\nframes 1");
    run("clear-log");
  }
  // Throws instead of returning null, because the helpers below dereference the result at once; a
  // missing element then fails the test with its name.
  engine::GameObject& element(const std::string& name) {
    engine::GameObject* o = engine().world().find(name);
    if (!o) throw std::runtime_error("no element " + name);
    return *o;
  }
  std::string textOf(const std::string& name, const char* child) {
    return element(name).transform().find(child)->gameObject().getComponent<engine::Text>()->text();
  }
  std::string seedShown() { return element("UI_InputField_Seed").getComponent<engine::InputField>()->text(); }
  std::string message() {
    return element("UI_Window_WorldChoice").transform().find("Panel/Message")->gameObject().getComponent<engine::Text>()->text();
  }
  game::WorldChoiceWindow& window() { return *element("UI_WorldChoice").getComponent<game::WorldChoiceWindow>(); }
  bool windowOpen() { return window().isOpen(); }
  game::world::WorldSize chosenSize() { return window().chosenSize(); }
  // Types over whatever the seed field holds.
  void typeSeed(const std::string& seed) {
    run("press UI_InputField_Seed");
    // Fourteen taps outnumber the longest text these tests type, the 12 characters of " 4294967295
    // ". An empty seed types nothing afterwards and leaves the field empty.
    for (int i = 0; i < 14; ++i) run("key tap Backspace");
    if (!seed.empty()) run("type " + seed + "\nframes 1");
  }
  // Looked up afresh on each call, since a test may start the game more than once and must not
  // keep a reference from an earlier run.
  game::Data_Management& mirror() { return *game::ScriptManager::find(engine().systems())->dataManagement; }
  // Gives an empty string when nothing has the focus, so a comparison with a button's name simply
  // fails.
  std::string focused() {
    const engine::GameObject* o = engine().systems().ui.navigationFocus();
    return o ? o->name() : "";
  }
};

TEST_F(WorldChoiceTest, RefusesBadSeedsMarksTheSizeAndStartsTheWorldChosen) {
  toCreatorNamed("Ann");
  run("press UI_Button_NewWorld\nframes 1");
  ASSERT_TRUE(windowOpen());
  EXPECT_TRUE(game::world::parseSeed(seedShown()).ok()) << "not a seed: " << seedShown();
  EXPECT_EQ(chosenSize(), tunables::smallWorld);

  // One case for each kind of refusal: nothing, words, one past the largest seed (4294967295 is
  // accepted further down), a fraction and a negative number. The message is compared with the
  // parser's own error, so its wording may change without touching this test.
  for (const char* bad : {"", "forty", "4294967296", "12.5", "-1"}) {
    SCOPED_TRACE(std::string("seed \"") + bad + "\"");
    typeSeed(bad);
    run("press UI_Button_WorldStart\nframes 1");
    EXPECT_EQ(message(), game::world::parseSeed(bad).error());
    EXPECT_TRUE(windowOpen());
  }
  // The wait gives a scene change begun by mistake time to show itself.
  run("seconds 1.5\nexpect /scene \"Scene_PlayerCreation\"\nexpect /saveFileExists false");

  // Each size button marks itself alone, and says the size it chooses.
  const struct {
    const char* button;
    game::world::WorldSize size;
  } sizes[] = {{"UI_Button_SizeMedium", tunables::mediumWorld},
               {"UI_Button_SizeLarge", tunables::largeWorld},
               {"UI_Button_SizeSmall", tunables::smallWorld}};
  // Small is the default, so it comes last: each press then changes the choice, and the loop ends
  // on the small world that the start below expects.
  for (const auto& chosen : sizes) {
    run(std::string("press ") + chosen.button + "\nframes 1");
    EXPECT_EQ(chosenSize(), chosen.size) << chosen.button;
    // The label is built from the size itself, so the small world must read "4200 x 1200".
    EXPECT_EQ(textOf(chosen.button, "Cells"),
              std::to_string(chosen.size.width) + " x " + std::to_string(chosen.size.height));
    // Exactly one mark may be active after each press. The address comparison works because both
    // loops take references into the same array; copies would never match.
    for (const auto& other : sizes)
      EXPECT_EQ(element(other.button).transform().find("Chosen")->gameObject().activeSelf(), &other == &chosen)
          << "after " << chosen.button << ": " << other.button;
  }

  // The largest seed allowed, with a space at each end that the parser must accept.
  typeSeed(" 4294967295 ");
  run("press UI_Button_WorldStart\nseconds 2.5\nexpect /scene \"Scene_World_01\"\nframes 1");
  EXPECT_EQ(mirror().worldChoice, WorldChoice::generated(tunables::maxSeed, tunables::smallWorld));
  run("expect /saveMirror/characterName \"Ann\"\nexpect /saveFileExists true");
  run("expect /world/kind \"generated\"\nexpect /world/seed 4294967295\nexpect /world/width 4200\nexpect /world/height 1200");
}

TEST_F(WorldChoiceTest, ClosedWithoutStartingPlayStillEntersTheAuthoredWorld) {
  for (const char* close : {"press UI_Button_WorldChoiceClose", "key tap Escape"}) {
    SCOPED_TRACE(close);
    // Both passes share one data folder, and the first ends by saving, so the save is removed to
    // let the second begin as a new game too.
    ASSERT_TRUE(saveFile().remove());
    toCreatorNamed("Bo");
    // Large is picked before closing, so a choice that outlived the closed window would show up as
    // a generated world below.
    run(std::string("press UI_Button_NewWorld\nframes 1\npress UI_Button_SizeLarge\n") + close + "\nframes 1");
    EXPECT_FALSE(windowOpen());
    run("press UI_Button_Play\nseconds 2.5\nexpect /scene \"Scene_World_01\"\nframes 1");
    EXPECT_EQ(mirror().worldChoice, WorldChoice::authored());
    run("expect /world/kind \"authored\"\nexpect /world/width null");
    // A save in the authored world keeps nothing of the world beside it.
    run("press UI_Button_Save\nseconds 0.5\npress UI_Button_SaveYes\nseconds 0.5");
    EXPECT_TRUE(saveFile().exists());
    EXPECT_FALSE(std::filesystem::exists(data.path() / "world"));
  }
}

// The refusal shows on the creator's name field, which the window would hide.
TEST_F(WorldChoiceTest, StartWithoutANameClosesTheWindowAndRefusesTheName) {
  toCreatorNamed("");
  run("press UI_Button_NewWorld\nframes 1\npress UI_Button_WorldStart\nframes 1");
  EXPECT_FALSE(windowOpen());
  // The log was cleared on reaching the creator, so this one cue comes from pressing Start.
  EXPECT_EQ(logged("cues", "cue", "PlayerNameInputField_InvalidName"), 1);
  run("seconds 1.5\nexpect /scene \"Scene_PlayerCreation\"\nexpect /saveFileExists false");
}

TEST_F(WorldChoiceTest, WorksByTouch) {
  toCreatorNamed("Cy", engine::PlatformKind::phone);
  // Medium is not the default, so the final comparison also proves that the touch on the size
  // button counted.
  run("press UI_Button_NewWorld\nframes 1\npress UI_Button_SizeMedium\nframes 1");
  typeSeed("77");
  run("press UI_Button_WorldStart\nseconds 2.5\nexpect /scene \"Scene_World_01\"");
  EXPECT_EQ(mirror().worldChoice, WorldChoice::generated(77, tunables::mediumWorld));
}

// Down and up each get a frame of their own, so the game sees the button held and then released.
// The closing newline lets callers append further commands.
std::string pad(const std::string& button) {
  return "pad button " + button + " down\nframes 1\npad button " + button + " up\nframes 1\n";
}

// The pad reaches New world along the creator's buttons; the window gives the focus to Start.
TEST_F(WorldChoiceTest, WorksByPad) {
  toCreatorNamed("Di");
  run("pad axis leftx 0.1\nframes 1\npad axis leftx 0\nframes 1");
  // Stops as soon as the focus arrives, so the test does not depend on how many buttons come
  // before this one; twelve presses bound the search, and the assertion below reports a miss.
  for (int i = 0; i < 12 && focused() != "UI_Button_NewWorld"; ++i) run(pad("dpdown"));
  ASSERT_EQ(focused(), "UI_Button_NewWorld");
  run(pad("a") + "frames 1");
  ASSERT_TRUE(windowOpen());
  EXPECT_EQ(focused(), "UI_Button_WorldStart");
  // The seed is random and the field belongs to the creator scene, so it is read before Start
  // leaves that scene.
  const std::string seed = seedShown();
  run(pad("a") + "seconds 2.5\nexpect /scene \"Scene_World_01\"");
  EXPECT_EQ(mirror().worldChoice, WorldChoice::generated(*game::world::parseSeed(seed), tunables::smallWorld));
}

}  // namespace
