// The authored world's blocks as the game meets them, made from the scene's block section: every
// cell a block object on its look's layer (the block layer, or bedrock's own), named after its
// item and drawn with its look's material, solid and in the world's mesh; the dump lists those on
// the block layer, bottom row first and left to right.
#include <fstream>
#include <map>
#include <utility>

#include "BlocksFixture.h"
#include "engine/scene/BlockSectionReader.h"

namespace {

class WorldBlocksTest : public testing_support::BlocksFixture {
 protected:
  static engine::BlockSection authoredSection() {
    std::ifstream in(std::string(BLOCKSIDE_CONTENT_DIR) + "/Scenes/Scene_World_01.scene.json");
    return *engine::sceneBlocks(nlohmann::json::parse(in), "Scene_World_01.scene.json");
  }
};

TEST_F(WorldBlocksTest, EveryCellOfTheSectionIsABlockOfItsLook) {
  enterWorld();
  const engine::BlockSection section = authoredSection();
  nlohmann::json expected = nlohmann::json::array();
  std::map<std::pair<int, int>, const engine::BlockLook*> looks;
  for (int y = 0; y < section.height; ++y)
    for (int x = 0; x < section.width; ++x)
      if (const uint16_t k = section.cells[static_cast<size_t>(y * section.width + x)]) {
        const int wx = section.originX + x, wy = section.originY + y;
        if (section.legend[k - 1].layer == 8)
          expected.push_back({{"name", section.legend[k - 1].name}, {"position", {wx, wy, 0}}});
        looks[{wx, wy}] = &section.legend[k - 1];
      }
  EXPECT_EQ(blocks()["list"], expected);

  size_t drawn = 0;
  engine().world().forEachObject([&](engine::GameObject& o) {
    const engine::Vec3 p = o.transform().position();
    const auto look = looks.find({static_cast<int>(p.x), static_cast<int>(p.y)});
    if (look == looks.end() || o.layer() != look->second->layer || o.name() != look->second->name) return;
    EXPECT_EQ(o.getComponent<engine::MeshRenderer>()->sharedMaterial()->path(), look->second->material) << o.name();
    ++drawn;
  });
  EXPECT_EQ(drawn, looks.size());
  EXPECT_GT(expected.size(), 0u);
  EXPECT_LT(expected.size(), looks.size()) << "the bedrock floor is in the section, off the block layer";
  // A dirt block under the spawn point and the grass over it: solid, and baked into the mesh.
  for (float y : {25.0f, 26.0f}) {
    EXPECT_TRUE(solidAt(13, y)) << y;
    EXPECT_TRUE(meshAt(13, y)) << y;
  }
}

}  // namespace
