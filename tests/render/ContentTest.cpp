#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "render/RenderFixture.h"

namespace render_tests {
namespace {

using engine::ContentError;
using engine::Resources;

// Render resources as the content folder holds them, and renderers as scene files describe them.
class ContentTest : public RenderFixture {
 protected:
  void png(const std::string& path, int w, int h) {
    engine::Image image{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<uint8_t>(i * 7);
    std::string error;
    const auto file = content.path() / "Resources" / (path + ".png");
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(engine::writePng(file, image, error)) << error;
  }
  Resources& resources() { return engine().get<Resources>(); }
};

TEST_F(ContentTest, TexturesSpritesAndMaterialsShareOneImage) {
  png("Textures/Blocks/Grass Block", 16, 16);
  content.write("Resources/Grass Block.material.json",
                R"({"colour": [1, 0.5, 0.25, 1], "texture": "Textures/Blocks/Grass Block", "transparent": true})");
  auto texture = resources().load<engine::Texture>("Textures/Blocks/Grass Block");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 16);
  EXPECT_EQ(texture->pixels()[4 * 3 + 1], static_cast<uint8_t>(13 * 7)) << "rows top first, as stored";
  EXPECT_EQ(texture->filter(), engine::Texture::Filter::nearest);

  auto sprite = resources().load<engine::Sprite>("Textures/Blocks/Grass Block");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture(), texture);
  EXPECT_EQ(sprite->size(), engine::Vec2(16, 16));

  auto material = resources().load<engine::Material>("Grass Block");
  ASSERT_TRUE(material);
  EXPECT_EQ(material->texture(), texture);
  EXPECT_EQ(material->colour(), (engine::Colour{1, 0.5f, 0.25f, 1}));
  EXPECT_TRUE(material->transparent());
}

TEST_F(ContentTest, ASpriteFileGivesRectAndNineSliceBorders) {
  png("UI/Panel", 32, 16);
  content.write("Resources/UI/Panel.sprite.json", R"({"rect": [0, 0, 32, 16], "border": [4, 2, 4, 2]})");
  auto sprite = resources().load<engine::Sprite>("UI/Panel");
  ASSERT_TRUE(sprite);
  EXPECT_TRUE(sprite->border().any());
  EXPECT_EQ(sprite->border().left, 4);
  EXPECT_EQ(sprite->border().top, 2);
  EXPECT_EQ(sprite->uvMax(), engine::Vec2(1, 1));
}

TEST_F(ContentTest, FaultyFilesAreReportedByName) {
  struct Case {
    const char* file;
    const char* text;
    const char* load;
    const char* message;
  } cases[] = {
      {"Resources/Bad.material.json", R"({"color": "#ffffff"})", "material", "key 'color': unknown key"},
      {"Resources/Bad.material.json", R"({"colour": "white"})", "material", "key 'colour'"},
      {"Resources/Bad.material.json", R"({"texture": "Textures/None"})", "material", "no resource 'Textures/None'"},
      {"Resources/Bad.png", "not a png", "texture", "not a readable PNG"},
      {"Resources/Bad.mesh.json", R"({"boxes": []})", "mesh", "at least one box"},
  };
  for (const Case& c : cases) {
    SetUp();
    content.write(c.file, c.text);
    try {
      if (std::string(c.load) == "material") resources().load<engine::Material>("Bad");
      else if (std::string(c.load) == "texture") resources().load<engine::Texture>("Bad");
      else resources().load<engine::Mesh>("Bad");
      ADD_FAILURE() << c.file << " was accepted";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.file + std::string("Resources/").size()), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST_F(ContentTest, SceneFilesDescribeRenderersCamerasAndLights) {
  content.write("Resources/Materials/Red.material.json", R"({"colour": "#ff0000"})");
  content.write("Resources/Models/Sword.mesh.json",
                R"({"boxes": [{"centre": [0, 0.5, 0], "size": [0.1, 1, 0.1], "colour": "#c0c0c0"},
                              {"centre": [0, 0, 0], "size": [0.4, 0.1, 0.1], "colour": "#604020"}]})");
  writeScene("Scene_A", R"([
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10],
     "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 3.6, "near": 0.1, "far": 50,
                     "clearColour": "#203040", "depth": 1}]},
    {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "intensity": 0.8, "ambient": [0.3, 0.3, 0.3]}]},
    {"name": "Block", "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "Materials/Red"}]},
    {"name": "Sword", "components": [{"type": "MeshRenderer", "mesh": "Models/Sword", "material": "Materials/Red"}]},
    {"name": "Sparks", "components": [{"type": "ParticleSystem", "rate": 5, "colour": "#ffcc00", "playOnAwake": false}]}
  ])");
  engine().get<engine::SceneManager>().open("Scene_A");
  frame();

  engine::Camera* cam = engine::Camera::main(engine());
  ASSERT_NE(cam, nullptr);
  EXPECT_TRUE(cam->orthographic);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 3.6f);
  EXPECT_FLOAT_EQ(cam->farClip, 50);
  ASSERT_NE(scene().light(), nullptr);
  EXPECT_FLOAT_EQ(scene().light()->intensity, 0.8f);
  EXPECT_EQ(scene().batches().memberCount(), 1u) << "the cube is batched";
  ASSERT_EQ(scene().singles().size(), 1u) << "the box model is drawn on its own";
  EXPECT_EQ(scene().singles()[0]->mesh()->vertices().size(), 48u);
  EXPECT_EQ(scene().singles()[0]->sharedMaterial()->colour(), (engine::Colour{1, 0, 0, 1}));

  writeScene("Scene_B", R"([{"name": "Block", "components": [{"type": "MeshRenderer", "mesh": "sphere"}]}])");
  EXPECT_THROW(engine().get<engine::SceneManager>().open("Scene_B"), ContentError);
}

}  // namespace
}  // namespace render_tests
