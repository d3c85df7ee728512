// The UI's kept draw list over the real scenes: after every step a player takes (windows opening
// and closing mid-animation, typing a name, the inventory, the settings) the kept list is the one
// a paint from nothing would give, what the renderer draws is that list after every frame of the
// play-through scripts, and frames where nothing moves leave it as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderScene.h"
#include "engine/ui/Ui.h"
#include "support/DrawListCheck.h"
#include "support/GameFixture.h"

namespace {

class RetainedUiTest : public testing_support::GameFixture {
 protected:
  engine::Ui& ui() { return engine().get<engine::Ui>(); }
  static bool under(const engine::GameObject* element, const std::string& name) {
    for (const engine::Transform* t = element ? &element->transform() : nullptr; t; t = t->parent())
      if (t->gameObject().name() == name) return true;
    return false;
  }
  // Quads with some area on screen painted by the named object or by anything below it (only
  // glyphs, when asked): a closed window may be scaled to nothing rather than switched off.
  size_t quadsUnder(const std::string& name, bool glyphsOnly = false) {
    size_t n = 0;
    for (const engine::UiQuad& q : ui().drawList().quads)
      n += under(q.element, name) && q.rect.area() > 0 && (!glyphsOnly || q.texture == ui().atlas().texture());
    return n;
  }
  void expectStillFor(const std::string& frames) {
    const std::vector<engine::UiQuad> before = ui().drawList().quads;
    const uint64_t paints = ui().paintCount();
    run(frames);
    EXPECT_EQ(ui().paintCount(), paints) << "nothing moved, yet the list was painted";
    EXPECT_TRUE(testing_support::sameQuads(before, ui().drawList().quads)) << "nothing moved, yet the list changed";
  }
};

TEST_F(RetainedUiTest, KeptListMatchesAFreshPaintThroughAPlayersSteps) {
  startGame();
  answerConsent();
  run("seconds 1");
  expectStillFor("frames 30");
  struct Step {
    const char* script;
    const char* shown;  // an element whose quads the step brings or takes away
    bool visible;
  };
  const std::vector<Step> steps = {
      {"press UI_Button_Settings\nframes 3", "UI_Window_Settings", true},
      {"seconds 0.6", "UI_Window_Settings", true},
      {"press UI_Button_SettingsClose\nseconds 0.6", "UI_Window_Settings", false},
      {"press UI_Button_NewGame\nseconds 3", "UI_InputField_Name", true},
      {"press UI_InputField_Name\ntype Ann\nframes 1", "Text_NameInput", true},
      {"key tap Backspace", "Text_NameInput", true},
      {"press UI_Button_Play\nseconds 3", "UI_Button_Inventory", true},
      {"press UI_Button_Inventory\nframes 4", "UI_InventoryWindow", true},
      {"seconds 0.6", "UI_InventoryWindow", true},
      {"press UI_Button_InventoryClose\nseconds 0.6", "UI_InventoryWindow", false},
      {"press UI_Button_Settings\nseconds 0.6", "UI_Window_Settings", true},
      {"press UI_Button_Bind_Left\nframes 1\nkey tap Left\nframes 1", "UI_Button_Bind_Left", true},
      {"press UI_Button_Bind_Reset\nframes 1", "UI_Button_Bind_Left", true},
      {"press UI_Button_SettingsClose\nseconds 0.6", "UI_Window_Settings", false},
  };
  // In the world a hit test runs every frame: what it paints must reach the screen too.
  std::string screenFault;
  checkEveryFrame([&] {
    if (screenFault.empty())
      screenFault = testing_support::overlayDiffers(ui(), engine().get<engine::RenderScene>().overlay(), false);
  });
  for (const Step& step : steps) {
    SCOPED_TRACE(step.script);
    run(step.script);
    EXPECT_EQ(quadsUnder(step.shown) > 0, step.visible) << step.shown;
    testing_support::expectKeptMatchesFresh(ui());
    EXPECT_EQ(screenFault, "");
  }
  EXPECT_EQ(quadsUnder("Text_NameInput"), 0u) << "the creator is gone";
  // The character standing in the world, loot boxes idling beside it.
  run("seconds 2");
  expectStillFor("frames 30");
}

TEST_F(RetainedUiTest, TypedTextShowsInTheFrameItIsTyped) {
  startGame();
  answerConsent();
  run("press UI_Button_NewGame\nseconds 3\npress UI_InputField_Name");
  EXPECT_EQ(quadsUnder("Text_NameInput", true), 0u);
  run("type Ann\nframes 1");
  EXPECT_EQ(quadsUnder("Text_NameInput", true), 3u);
  run("key tap Backspace");
  EXPECT_EQ(quadsUnder("Text_NameInput", true), 2u);
}

// The play-through scripts, with the platform and seed of their "#!" header.
struct PlayThrough {
  const char* script;
  engine::PlatformKind platform;
  uint64_t seed;
};

class ScreenFollowsUiTest : public RetainedUiTest, public testing::WithParamInterface<PlayThrough> {
 protected:
  static std::vector<std::string> scriptLines(const char* name) {
    std::ifstream in(std::string(BLOCKSIDE_CONTENT_DIR) + "/../tests/scripts/" + name);
    EXPECT_TRUE(in) << name;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_P(ScreenFollowsUiTest, EveryFrameShowsTheUisLatestPaint) {
  const PlayThrough& p = GetParam();
  startGame(p.platform, p.seed);
  std::string firstFault;
  engine::Overlay& overlay = engine().get<engine::RenderScene>().overlay();
  checkEveryFrame([&] {
    if (!firstFault.empty()) return;
    // Every frame against the latest paint; now and then against a paint from nothing too, which
    // rasterises every glyph again.
    const uint64_t frame = engine().time().frameCount;
    const std::string fault = testing_support::overlayDiffers(ui(), overlay, frame % 120 == 0);
    if (!fault.empty()) firstFault = "frame " + std::to_string(frame) + ": " + fault;
  });
  std::string script;
  for (const std::string& line : scriptLines(p.script)) script += line + "\n";
  run(script);
  EXPECT_EQ(firstFault, "");
}

INSTANTIATE_TEST_SUITE_P(PlayThroughs, ScreenFollowsUiTest,
                         testing::Values(PlayThrough{"playthrough.txt", engine::PlatformKind::editor, 1},
                                         PlayThrough{"playthrough_phone.txt", engine::PlatformKind::phone, 1}),
                         [](const testing::TestParamInfo<PlayThrough>& info) {
                           return info.param.platform == engine::PlatformKind::phone ? std::string("Phone") : "Desktop";
                         });

}  // namespace
