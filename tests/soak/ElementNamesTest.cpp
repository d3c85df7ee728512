// The random player finds the elements to press in the content itself, so that elements added
// to any scene or template are pressed without telling it.
#include <gtest/gtest.h>

#include "app/soak/ElementNames.h"
#include "engine/core/ContentError.h"
#include "support/TempDir.h"

namespace {

using testing_support::TempDir;

// An element is expected for either of two reasons: its name starts with UI_, as with
// UI_Window_Settings, which has no components, or it carries a component that takes input, as with
// Button_Banner, Character and Field. Canvas and Label meet neither and must stay out.
TEST(ElementNamesTest, NamedElementsAndPressableObjectsOfScenesAndTemplates) {
  TempDir content;
  content.write("Scenes/Scene_A.scene.json", R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "UI_Window_Settings", "children": [{"name": "UI_Slider_Music", "components": [{"type": "Slider"}]}]},
      {"name": "Button_Banner", "components": [{"type": "RectTransform"}, {"type": "Button"}]},
      {"name": "Label", "components": [{"type": "Text"}]}]},
    {"prefab": "Prefabs/Block", "name": "UI_Unlikely_But_Named"},
    {"name": "Character", "components": [{"type": "EventTrigger"}]}]})");
  content.write("Scenes/Scene_B.scene.json", R"({"objects": [{"name": "UI_Button_NewGame"}]})");
  // The template sits in a folder below Prefabs, so the search has to descend. Its root, AdScreen,
  // is not expected, but its children are.
  content.write("Resources/Prefabs/Ads/AdScreen.prefab.json",
                R"({"name": "AdScreen", "children": [{"name": "UI_Button_AdClose", "components": [{"type": "Button"}]},
                                                     {"name": "Field", "components": [{"type": "InputField"}]}]})");
  // Only scenes and the templates under Prefabs are where elements live.
  content.write("Resources/Other/UI_Elsewhere.prefab.json", R"({"name": "UI_Elsewhere"})");

  // Comparing vectors makes the order count too: the names are sorted across all files, not
  // grouped by scene or template.
  EXPECT_EQ(app::discoverElementNames(content.path()),
            (std::vector<std::string>{"Button_Banner", "Character", "Field", "UI_Button_AdClose", "UI_Button_NewGame",
                                      "UI_Slider_Music", "UI_Unlikely_But_Named", "UI_Window_Settings"}));
}

TEST(ElementNamesTest, ASceneThatDoesNotReadIsReportedByName) {
  TempDir content;
  content.write("Scenes/Scene_A.scene.json", R"({"objects": 3})");
  try {
    app::discoverElementNames(content.path());
    // Reached only if nothing was thrown; without it, a scene that was wrongly accepted would let
    // the test pass.
    ADD_FAILURE() << "a scene without objects was read";
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("Scene_A.scene.json"), std::string::npos) << e.what();
  }
}

}  // namespace
