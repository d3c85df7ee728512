// Faulty content, as random edits of the content files leave it, met by the real game binary on
// its way from the main menu into the world: each fault stops the game with exit status 1 and a
// message naming the file and what is wrong in it, never a crash, and never play going on in a
// half-built scene. A scene that fails to load is not entered: the dump shows the scene before.
// In a window the fault is shown on screen, over that scene, before the game ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/FaultScreen.h"
#include "app/WindowGame.h"
#include "engine/input/Input.h"
#include "engine/ui/FaultNotice.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "support/DamagedContent.h"
#include "support/GameFixture.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace {

// New game into the world, then a few frames there.
const char* const intoTheWorld = R"(frames 2
press UI_Button_ConsentNo
press UI_Button_NewGame
seconds 2
press UI_InputField_Name
type Ann
frames 1
press UI_Button_Play
seconds 2
frames 10
)";

std::string replaceFirst(std::string text, const std::string& what, const std::string& with) {
  const size_t at = text.find(what);
  EXPECT_NE(at, std::string::npos) << "the real content no longer holds " << what;
  if (at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}

// The text with one more child, inside the top object's "children" (or a new "children").
std::string withChild(const std::string& text, const std::string& child) {
  nlohmann::json j = nlohmann::json::parse(text);
  j["children"].push_back(nlohmann::json::parse(child));
  return j.dump(1);
}

// The scene with the first of its objects that has a position moved there.
std::string withPosition(const std::string& scene, const std::string& position) {
  nlohmann::json j = nlohmann::json::parse(scene);
  for (auto& object : j["objects"])
    if (object.contains("position")) {
      object["position"] = nlohmann::json::parse(position);
      break;
    }
  return j.dump(1);
}

// The scene with only its objects of that name.
std::string onlyObjectsNamed(const std::string& scene, const std::string& name) {
  nlohmann::json j = nlohmann::json::parse(scene);
  nlohmann::json kept = nlohmann::json::array();
  for (auto& object : j["objects"])
    if (object.value("name", "") == name) kept.push_back(object);
  j["objects"] = kept;
  return j.dump(1);
}

// The scene with its block section changed at the JSON pointer.
std::string withBlocks(const std::string& scene, const std::string& pointer, const std::string& value) {
  nlohmann::json j = nlohmann::json::parse(scene);
  j["blocks"][nlohmann::json::json_pointer(pointer)] = nlohmann::json::parse(value);
  return j.dump(1);
}

std::string nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
  text += R"({"name": "Leaf"})";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text;
}

struct Damage {
  const char* what;
  std::function<void(const testing_support::DamagedContent&)> apply;
  std::vector<std::string> mentions;
  const char* sceneAfter;  // the dump's scene; null when the game stops before it opens one
};

const char* const pickup = "Resources/Prefabs/Block_Pickup.prefab.json";
const char* const universal = "Resources/Prefabs/UniversalComponents.prefab.json";

const Damage damages[] = {
    {"truncated prefab", [](auto& c) { c.write(pickup, "{"); },
     {"loading scene 'Scene_World_01' failed", "Block_Pickup.prefab.json:", "malformed JSON"}, "Scene_PlayerCreation"},
    {"broken Helmet prefab", [](auto& c) { c.edit("Resources/Helmet.prefab.json", [](std::string t) { return t.substr(0, t.size() / 2); }); },
     {"loading scene 'Scene_World_01' failed", "Helmet.prefab.json:"}, "Scene_PlayerCreation"},
    {"build list out of order", [](auto& c) { c.write("Scenes/build.json", R"({"scenes": ["Scene_World_01", "Scene_MainMenu", "Scene_PlayerCreation"]})"); },
     {"build.json", "the first scene must be Scene_MainMenu"}, nullptr},
    {"build list without the world", [](auto& c) { c.write("Scenes/build.json", R"({"scenes": ["Scene_MainMenu", "Scene_PlayerCreation"]})"); },
     {"build.json", "Scene_World_01"}, nullptr},
    {"universal template without DontDestroyOnLoad",
     [](auto& c) { c.edit(universal, [](std::string t) { return replaceFirst(t, R"(,
  {"type": "DontDestroyOnLoad"})", ""); }); },
     {"UniversalComponents.prefab.json", "DontDestroyOnLoad"}, nullptr},
    {"universal template without ScriptManager",
     [](auto& c) { c.edit(universal, [](std::string t) { return replaceFirst(t, R"({"type": "ScriptManager"},)", ""); }); },
     {"UniversalComponents.prefab.json", "ScriptManager"}, nullptr},
    {"template that includes itself", [](auto& c) { c.edit(pickup, [](std::string t) { return withChild(t, R"({"prefab": "Prefabs/Block_Pickup"})"); }); },
     {"Block_Pickup.prefab.json", "includes itself: Prefabs/Block_Pickup -> Prefabs/Block_Pickup"}, "Scene_PlayerCreation"},
    {"templates that include each other",
     [](auto& c) {
       c.edit(pickup, [](std::string t) { return withChild(t, R"({"prefab": "Prefabs/Block_Instantiatable"})"); });
       c.edit("Resources/Prefabs/Block_Instantiatable.prefab.json", [](std::string t) { return withChild(t, R"({"prefab": "Prefabs/Block_Pickup"})"); });
     },
     {"includes itself: Prefabs/Block_Instantiatable -> Prefabs/Block_Pickup -> Prefabs/Block_Instantiatable"}, "Scene_PlayerCreation"},
    {"children 100,000 deep in the world",
     [](auto& c) { c.edit("Scenes/Scene_World_01.scene.json", [](std::string t) { return replaceFirst(t, R"("objects": [)", R"("objects": [)" + nested(100'000) + ","); }); },
     {"Scene_World_01.scene.json:", "nest more than 1024 deep"}, "Scene_PlayerCreation"},
    {"children 300 deep in a template", [](auto& c) { c.edit(pickup, [](std::string t) { return withChild(t, nested(300)); }); },
     {"Block_Pickup.prefab.json", "nest more than 256 deep"}, "Scene_PlayerCreation"},
    {"world of nothing but its camera",
     [](auto& c) { c.edit("Scenes/Scene_World_01.scene.json", [](std::string t) { return onlyObjectsNamed(t, "Main Camera"); }); },
     {"loading scene 'Scene_World_01' failed", "Main Camera/Camera_Follow: no object \"Character\""}, "Scene_PlayerCreation"},
    {"block row cut short",
     [](auto& c) { c.edit("Scenes/Scene_World_01.scene.json", [](std::string t) { return withBlocks(t, "/rows/20", R"("3*100")"); }); },
     {"loading scene 'Scene_World_01' failed", "Scene_World_01.scene.json: key 'blocks.rows[20]'", "row 20 (y = 20)",
      "the row holds 100 cells; the section is"},
     "Scene_PlayerCreation"},
    {"block look of no material",
     [](auto& c) { c.edit("Scenes/Scene_World_01.scene.json", [](std::string t) { return withBlocks(t, "/legend/2/material", R"("Materials/Nope")"); }); },
     {"loading scene 'Scene_World_01' failed", "Scene_World_01.scene.json: key 'blocks'",
      "block look 3 ('Stone Block', material 'Materials/Nope')", "Materials/Nope"},
     "Scene_PlayerCreation"},
    {"huge position in the creator",
     [](auto& c) { c.edit("Scenes/Scene_PlayerCreation.scene.json", [](std::string t) { return withPosition(t, "[0, -3, -2147483649]"); }); },
     {"loading scene 'Scene_PlayerCreation' failed", "Scene_PlayerCreation.scene.json", "position[2]", "-2147483649 is out of range"},
     "Scene_MainMenu"},
};

class ContentFaultTest : public ::testing::TestWithParam<Damage> {};

TEST_P(ContentFaultTest, StopsTheGameWithAMessageNamingTheFile) {
  SKIP_WITHOUT_SUBPROCESSES();
  const Damage& damage = GetParam();
  testing_support::DamagedContent content;
  damage.apply(content);
  testing_support::TempDir dir;
  const auto script = dir.write("script.txt", intoTheWorld);
  const auto dump = dir.path() / "dump.json", err = dir.path() / "err.txt";
  const std::string command = "BLOCKSIDE_CONTENT_DIR=" + content.path().string() + " " + BLOCKSIDE_BINARY +
                              " --headless --data-dir " + (dir.path() / "data").string() + " --script " + script.string() +
                              " --dump " + dump.string() + " 2> " + err.string();
  const int raw = std::system(command.c_str());
  std::ifstream errIn(err);
  const std::string message(std::istreambuf_iterator<char>(errIn), {});
  ASSERT_TRUE(WIFEXITED(raw)) << "the game did not exit: " << message;
  EXPECT_EQ(WEXITSTATUS(raw), 1) << message;
  for (const std::string& m : damage.mentions) EXPECT_NE(message.find(m), std::string::npos) << "no '" << m << "' in: " << message;
  EXPECT_EQ(message.find("runtime error"), std::string::npos) << message;
  if (damage.sceneAfter) {
    std::ifstream dumpIn(dump);
    const auto state = nlohmann::json::parse(dumpIn, nullptr, false);
    EXPECT_EQ(state["scene"], damage.sceneAfter) << "a scene that failed to load was entered";
  }
}

INSTANTIATE_TEST_SUITE_P(Damages, ContentFaultTest, ::testing::ValuesIn(damages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                           std::string name = info.param.what;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

class FaultScreenTest : public testing_support::GameFixture {
 protected:
  engine::GameObject* notice() { return engine().world().find(engine::faultNoticeName); }
  // The notice is what the player sees: on screen, and above everything else at its centre.
  void expectNoticeOnTop(const std::string& message) {
    engine::GameObject* shown = notice();
    ASSERT_NE(shown, nullptr);
    auto& ui = engine().get<engine::Ui>();
    EXPECT_TRUE(ui.isVisible(*shown));
    const auto hits = ui.raycast({screenWidth / 2.0f, screenHeight / 2.0f});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front(), shown) << hits.front()->name() << " is drawn over the notice";
    auto* text = shown->transform().find("Message")->gameObject().getComponent<engine::Text>();
    EXPECT_EQ(text->text(), message);
  }
  void press() { engine().get<engine::Input>().keyEvent(engine::Key::Space, true); }
};

// Stopped on the way into the world, the game keeps the creator on screen under the fault, runs
// no more frames of it, and ends at the player's first press.
TEST_F(FaultScreenTest, ShowsTheFaultOverTheSceneItWasInUntilAPress) {
  testing_support::DamagedContent content;
  content.write("Resources/Helmet.prefab.json", R"({"name": )");
  contentDirectory = content.path();
  startGame();
  const std::string message = failure(intoTheWorld);
  ASSERT_NE(message.find("Helmet.prefab.json:1:"), std::string::npos) << message;

  app::FaultScreen screen(engine(), message);
  const auto frames = engine().time().frameCount;
  EXPECT_TRUE(screen.frame(driver()));
  EXPECT_TRUE(screen.frame(driver()));
  expectNoticeOnTop(message);
  EXPECT_EQ(dump()["scene"], "Scene_PlayerCreation");
  EXPECT_NE(engine().world().find("UI_InputField_Name"), nullptr) << "the creator is still there, under the notice";
  EXPECT_EQ(engine().time().frameCount, frames) << "the stopped game ran a frame";

  press();
  EXPECT_FALSE(screen.frame(driver()));
  std::ostringstream err;
  EXPECT_EQ(screen.finish(err), 1);
  EXPECT_NE(err.str().find(message), std::string::npos) << err.str();
}

// The window's game meets a fault in its very first scene: shown all the same, then status 1.
TEST_F(FaultScreenTest, AWindowedGameShowsAFaultAtTheStartAndEndsWithOne) {
  testing_support::DamagedContent content;
  content.edit(universal, [](std::string t) { return replaceFirst(t, R"({"type": "ScriptManager"},)", ""); });
  app::Options options;
  options.headless = true;
  options.dataDir = data.path();
  std::string error;
  auto game = app::createGame(options, content.path(), error);
  ASSERT_TRUE(game) << error;
  game->log().setEcho(false);
  app::WindowGame window(*game);
  EXPECT_TRUE(window.frame());
  engine::GameObject* shown = game->world().find(engine::faultNoticeName);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(game->get<engine::Ui>().isVisible(*shown));
  game->get<engine::Input>().keyEvent(engine::Key::Return, true);
  EXPECT_FALSE(window.frame());
  std::ostringstream err;
  EXPECT_EQ(window.finish(err), 1);
  EXPECT_NE(err.str().find("UniversalComponents.prefab.json: the universal object must be active and carry the ScriptManager"),
            std::string::npos)
      << err.str();
}

}  // namespace
