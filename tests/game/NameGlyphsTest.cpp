// Names typed in any script are drawn: in the creator's name field and on the world's player
// card, letters DejaVu lacks (Chinese, Japanese) come from the fallback face, not its
// missing-glyph box.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Ui.h"
#include "support/GameFixture.h"

namespace {

class NameGlyphsTest : public testing_support::GameFixture {
 protected:
  engine::Ui& ui() { return engine().get<engine::Ui>(); }

  // The coverage the atlas holds under each glyph quad the named element painted, row by row.
  struct Drawn {
    int width, height;
    std::vector<unsigned char> coverage;
    bool operator==(const Drawn&) const = default;
  };
  std::vector<Drawn> glyphsOf(const std::string& element) {
    std::vector<Drawn> out;
    const std::vector<engine::UiQuad> quads = ui().drawList().quads;
    const engine::Image& atlas = ui().atlas().texture()->image();
    for (const engine::UiQuad& q : quads) {
      if (!q.element || q.element->name() != element || q.texture != ui().atlas().texture()) continue;
      const int x0 = static_cast<int>(std::lround(q.uvMin.x * atlas.width));
      const int y0 = static_cast<int>(std::lround(q.uvMin.y * atlas.height));
      Drawn d{static_cast<int>(std::lround(q.uvMax.x * atlas.width)) - x0,
              static_cast<int>(std::lround(q.uvMax.y * atlas.height)) - y0, {}};
      for (int y = y0; y < y0 + d.height; ++y)
        for (int x = x0; x < x0 + d.width; ++x)
          d.coverage.push_back(atlas.rgba[(static_cast<size_t>(y) * static_cast<size_t>(atlas.width) + static_cast<size_t>(x)) * 4 + 3]);
      out.push_back(std::move(d));
    }
    return out;
  }
  // The main face's missing-glyph box, at any size a label could draw it.
  bool isMissingBox(const Drawn& d) {
    const engine::Font& face = ui().fonts().get(engine::Fonts::defaultFace);
    for (int size = 1; size <= 200; ++size) {
      const engine::Font::Bitmap box = face.rasterize(0, size);
      if (Drawn{box.width, box.height, box.coverage} == d) return true;
    }
    return false;
  }
  void expectRealGlyphs(const std::string& element, size_t letters) {
    const std::vector<Drawn> drawn = glyphsOf(element);
    ASSERT_EQ(drawn.size(), letters) << element;
    for (size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_FALSE(isMissingBox(drawn[i])) << element << ": letter " << i << " is the missing-glyph box";
      for (size_t j = 0; j < i; ++j) EXPECT_NE(drawn[i], drawn[j]) << element << ": letters " << j << " and " << i;
    }
  }
};

TEST_F(NameGlyphsTest, AChineseOrJapaneseNameIsDrawnInTheCreatorAndOnThePlayerCard) {
  struct Case {
    const char* script;
    const char* name;
    size_t letters;
  } cases[] = {{"Chinese", "王小明", 3}, {"Japanese", "さくら", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // A new player each time: the last case's save would ask first.
    std::filesystem::remove_all(data.path());
    std::filesystem::create_directories(data.path());
    startGame();
    answerConsent();
    run("press UI_Button_NewGame\nseconds 3\npress UI_InputField_Name\ntype " + std::string(c.name) + "\nframes 1");
    run("expect /scene \"Scene_PlayerCreation\"");
    expectRealGlyphs("Text_NameInput", c.letters);
    run("press UI_Button_Play\nseconds 3\nexpect /scene \"Scene_World_01\"");
    run("expect /saveMirror/characterName \"" + std::string(c.name) + "\"");
    expectRealGlyphs("UI_Text_CharacterName", c.letters);
  }
}

}  // namespace
