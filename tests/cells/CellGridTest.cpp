// The block grid through the real engine, headless: its meshes and colliders after edits match
// ones built from nothing, rays see the same blocks as in a world of block objects, and the
// objects made for cells come and go as the game touches them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/cells/Cells.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/scene/PlaceBlocks.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec3;

// A small world drawn bottom row last: S stone (layer 8), B bedrock (layer 0), space air. Its
// bottom-left cell is (-3, -2), so that chunk edges at x = 0, x = 15/16 and y = 0 cross it.
const std::vector<std::string> map = {
    "   S                 S",
    "  SSS   SSSSS       SS",
    " SSSSS SSSSSSS     SSS",
    "SSSSSSSSSSSSSSSSSSSSSS",
    "BBBBBBBBBBBBBBBBBBBBBB",
};
constexpr int mapX = -3, mapY = -2;

class CellGridTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    content.write("Resources/Stone.material.json", R"({"colour": "#808080"})");
    content.write("Resources/Bedrock.material.json", R"({"colour": "#202020"})");
  }

  engine::Engine& startEngine() {
    engine::Engine& e = start();
    e.world().setActiveSceneId(1);
    return e;
  }

  // The map as one block grid, or (objects) as one block object per block, as scenes had them.
  engine::BlockGrid& gridOf(engine::Engine& e, const std::vector<std::string>& rows, bool drawBackFaces = false) {
    engine::BlockSection section;
    section.originX = mapX;
    section.originY = mapY;
    section.width = static_cast<int>(rows.front().size());
    section.height = static_cast<int>(rows.size());
    section.legend = {{"Stone", "Stone", 8}, {"Bedrock", "Bedrock", 0}};
    for (int y = 0; y < section.height; ++y)
      for (int x = 0; x < section.width; ++x) {
        const char c = rows[static_cast<size_t>(section.height - 1 - y)][static_cast<size_t>(x)];
        section.cells.push_back(c == 'S' ? 1 : c == 'B' ? 2 : 0);
      }
    engine::BlockGrid& grid = engine::placeBlocks(e.world(), section);
    grid.drawBackFaces = drawBackFaces;
    return grid;
  }
  void objectsOf(engine::Engine& e, const std::vector<std::string>& rows) {
    const int height = static_cast<int>(rows.size());
    for (int y = 0; y < height; ++y)
      for (size_t x = 0; x < rows[0].size(); ++x) {
        const char c = rows[static_cast<size_t>(height - 1 - y)][x];
        if (c == ' ') continue;
        const std::string name = c == 'S' ? "Stone" : "Bedrock";
        engine::GameObject& o = e.world().create(name);
        o.setLayer(c == 'S' ? 8 : 0);
        o.transform().setPosition(Vec3(float(mapX + int(x)), float(mapY + y), 0));
        auto& r = o.addComponent<engine::MeshRenderer>();
        r.setMesh(engine::builtinMesh("cube"));
        r.setSharedMaterial(e.get<engine::Resources>().load<engine::Material>(name));
        o.addComponent<engine::BoxCollider>();
        e.world().awaken(o);
      }
  }

  // Every vertex the render scene bakes, as bytes, sorted: equal for equal meshes.
  static std::vector<std::string> meshOf(engine::Engine& e) {
    engine::BlockBatches& batches = e.get<engine::RenderScene>().batches();
    std::vector<std::string> out;
    for (size_t i = 0; i < batches.chunkCount(); ++i) {
      engine::Chunk& chunk = batches.chunk(static_cast<uint32_t>(i));
      batches.refresh(chunk);
      for (const engine::PackedVertex& v : chunk.vertices) out.emplace_back(reinterpret_cast<const char*>(&v), sizeof v);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  static std::vector<std::vector<float>> collidersOf(engine::Engine& e) {
    std::vector<std::vector<float>> out;
    for (const engine::Bounds& b : e.get<engine::Physics>().gridBoxes())
      out.push_back({b.min.x, b.min.y, b.min.z, b.max.x, b.max.y, b.max.z});
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(CellGridTest, EditsAtChunkEdgesLeaveMeshAndCollidersAsARebuildMakesThem) {
  struct Edit {
    int x, y;
    char block;  // 'S', 'B' or ' '
  };
  // Corners and edges of chunks: (15, *) | (16, *) and (-1, *) | (0, *) are neighbours across
  // chunk borders, as are (*, -1) | (*, 0).
  const std::vector<std::vector<Edit>> cases = {
      {{15, 0, ' '}}, {{16, 0, ' '}}, {{15, 0, ' '}, {16, 0, ' '}}, {{-1, -1, ' '}}, {{0, -1, ' '}},
      {{-1, 0, 'S'}, {0, 0, ' '}}, {{15, 2, 'S'}, {16, 2, 'S'}}, {{16, -1, ' '}, {15, -2, ' '}},
      {{0, 0, ' '}, {0, -1, ' '}, {-1, -1, ' '}, {-1, 0, 'S'}}, {{18, 2, 'S'}}, {{-3, -2, ' '}},
  };
  for (const auto& edits : cases) {
    SCOPED_TRACE("first edit at " + std::to_string(edits[0].x) + ", " + std::to_string(edits[0].y));
    std::vector<std::string> after = map;
    engine::Engine& edited = startEngine();
    engine::BlockGrid& grid = gridOf(edited, map);
    frame();
    meshOf(edited);
    collidersOf(edited);
    for (const Edit& e : edits) {
      const engine::CellId id = e.block == ' ' ? engine::air : grid.cells().typeId(e.block == 'S' ? engine::CellType{"Stone", "Stone", 8} : engine::CellType{"Bedrock", "Bedrock", 0});
      grid.cells().set(e.x, e.y, id);
      after[static_cast<size_t>(static_cast<int>(map.size()) - 1 - (e.y - mapY))][static_cast<size_t>(e.x - mapX)] = e.block;
    }
    const auto mesh = meshOf(edited);
    const auto colliders = collidersOf(edited);

    engine::Engine& fresh = startEngine();
    gridOf(fresh, after);
    EXPECT_EQ(mesh, meshOf(fresh));
    EXPECT_EQ(colliders, collidersOf(fresh));
    EXPECT_FALSE(mesh.empty());
  }
}

TEST_F(CellGridTest, RaysMeetTheBlocksABlockObjectWorldHas) {
  struct Case {
    Vec3 origin, direction;
    float length;
    uint32_t layers;
  };
  const uint32_t all = engine::defaultRaycastLayers, blocks = engine::layerBit(8);
  const Case cases[] = {
      {{2.2f, 1.3f, -10}, {0, 0, 1}, engine::unlimited, all},        // from the camera onto a block
      {{3.0f, 3.0f, -10}, {0.02f, -0.3f, 1}, engine::unlimited, all}, // slanted, through air first
      {{-1.5f, -2.0f, -10}, {0, 0, 1}, engine::unlimited, blocks},   // bedrock is not on the block layer
      {{-1.5f, -2.0f, -10}, {0, 0, 1}, engine::unlimited, all},
      {{1, 1, 0}, {1, 0, 0}, 0.55f, all},      // the side test: from a block's centre to its neighbour
      {{1, 1, 0}, {0, 1, 0}, 0.55f, all},
      {{1, 1, 0}, {0, -1, 0}, 0.55f, all},
      {{2, 3, 0}, {0, 1, 0}, 0.55f, all},      // a free side
      {{0.5f, 0, 0}, {1, 0, 0}, 2.0f, all},   // starting on the face between two blocks
      {{7.3f, 5.0f, 0}, {0, -1, 0}, 1.0f, all},  // the character's ground ray
      {{-10, 0.2f, 0}, {1, 0, 0}, engine::unlimited, all},  // along a row from outside
      {{30, 4, 0}, {-1, -0.4f, 0}, engine::unlimited, all},
      {{15.5f, 3, 0}, {0, -1, 0}, engine::unlimited, all},  // down a chunk border
      {{5, 9, 0}, {0, 1, 0}, engine::unlimited, all},       // into the sky: nothing
  };
  // The fixture holds one engine at a time: what the object world's rays met is kept as values.
  struct Met {
    std::string name;
    Vec3 position, normal;
    int layer;
    float distance;
  };
  engine::Engine& objects = startEngine();
  objectsOf(objects, map);
  frame();
  std::vector<std::optional<Met>> expected;
  for (const Case& c : cases) {
    const auto hit = objects.get<engine::Physics>().raycast(c.origin, c.direction, c.length, c.layers);
    if (hit) expected.push_back(Met{hit->object->name(), hit->object->transform().position(), hit->normal, hit->object->layer(), hit->distance});
    else expected.emplace_back();
  }
  engine::Engine& cells = startEngine();
  gridOf(cells, map);
  frame();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    const Case& c = cases[i];
    const auto hit = cells.get<engine::Physics>().raycast(c.origin, c.direction, c.length, c.layers);
    ASSERT_EQ(bool(hit), bool(expected[i]));
    if (!hit) continue;
    ASSERT_TRUE(hit->object);
    EXPECT_EQ(hit->object->name(), expected[i]->name);
    EXPECT_EQ(hit->object->transform().position(), expected[i]->position);
    EXPECT_EQ(hit->object->layer(), expected[i]->layer);
    EXPECT_NEAR(hit->distance, expected[i]->distance, 1e-4f);
    EXPECT_EQ(hit->normal, expected[i]->normal);
    EXPECT_TRUE(hit->collider);
  }
}

TEST_F(CellGridTest, AnObjectLetGoAndAskedForAgainIsLikeTheFirst) {
  engine::Engine& e = startEngine();
  engine::BlockGrid& grid = gridOf(e, map);
  frame();
  auto ray = [&] { return e.get<engine::Physics>().raycast(Vec3(1, 1, -10), Vec3(0, 0, 1))->object; };
  engine::GameObject* first = ray();
  const engine::ObjectRef firstRef = first->ref();
  const std::string name = first->name();
  const Vec3 position = first->transform().position();
  const int layer = first->layer();
  const auto material = first->getComponent<engine::MeshRenderer>()->sharedMaterial();
  EXPECT_EQ(ray(), first) << "asked again in the same frame, the cell has the same object";
  EXPECT_EQ(grid.madeObjectCount(), 1u);
  frame();
  EXPECT_FALSE(firstRef.get()) << "left as it was made, it went back into its cell";
  EXPECT_EQ(grid.madeObjectCount(), 0u);
  EXPECT_EQ(grid.cells().at(1, 1), grid.cells().typeId({"Stone", "Stone", 8}));
  engine::GameObject* second = ray();
  EXPECT_EQ(second->name(), name);
  EXPECT_EQ(second->transform().position(), position);
  EXPECT_EQ(second->layer(), layer);
  EXPECT_EQ(second->getComponent<engine::MeshRenderer>()->sharedMaterial(), material);
  EXPECT_TRUE(second->getComponent<engine::Collider>());
  EXPECT_EQ(e.world().find("Stone")->name(), "Stone") << "find names a cell's type";

  // Painted, as the selection paints a block, it stays an object, drawn grey by the grid.
  second->getComponent<engine::MeshRenderer>()->material()->setColour({0.5f, 0.5f, 0.5f, 1});
  const engine::ObjectRef painted = second->ref();
  frame();
  EXPECT_TRUE(painted.get());
  meshOf(e);
  bool grey = false;
  engine::BlockBatches& batches = e.get<engine::RenderScene>().batches();
  for (size_t i = 0; i < batches.chunkCount(); ++i)
    for (const engine::BatchGroup& g : batches.chunk(static_cast<uint32_t>(i)).groups)
      grey |= g.material->colour() == engine::Colour{0.5f, 0.5f, 0.5f, 1};
  EXPECT_TRUE(grey);
}

TEST_F(CellGridTest, ADestroyedCellsObjectIsGoneAndSoIsItsBlock) {
  engine::Engine& e = startEngine();
  engine::BlockGrid& grid = gridOf(e, map);
  frame();
  const auto before = meshOf(e);
  auto& physics = e.get<engine::Physics>();
  engine::GameObject* block = physics.raycast(Vec3(0, 2, -10), Vec3(0, 0, 1))->object;
  const engine::ObjectRef ref = block->ref();
  e.world().destroy(*block);
  EXPECT_EQ(physics.raycast(Vec3(0, 2, -10), Vec3(0, 0, 1))->object, block) << "hit until the frame ends";
  frame();
  EXPECT_FALSE(ref.get());
  EXPECT_EQ(grid.cells().at(0, 2), engine::air);
  EXPECT_FALSE(physics.raycast(Vec3(0, 2, -10), Vec3(0, 0, 1)));
  EXPECT_TRUE(physics.raycast(Vec3(0, 2, 0), Vec3(0, -1, 0))) << "the block below is still there";
  EXPECT_NE(meshOf(e), before);
}

TEST_F(CellGridTest, FacesAlongTheViewAreLeftOutUnlessTheGridDrawsThem) {
  for (bool drawBackFaces : {false, true}) {
    engine::Engine& e = startEngine();
    gridOf(e, {"S"}, drawBackFaces);
    // A lone cube: six faces, or five without the one facing +z.
    EXPECT_EQ(meshOf(e).size(), drawBackFaces ? 24u : 20u);
  }
}

TEST_F(CellGridTest, DigestHashesEveryCellOfTheBoundingBox) {
  engine::Engine& e = startEngine();
  engine::BlockGrid& grid = gridOf(e, {"S ", " B"});
  // FNV-1a 64 of the bottom row, air then bedrock, then of the top row, stone then air.
  uint64_t h = 0xcbf29ce484222325ull;
  for (char c : std::string("\nBedrock\nStone\n\n")) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  EXPECT_EQ(grid.cells().digest(), hex);
  grid.cells().set(40, 40, engine::air);
  EXPECT_EQ(grid.cells().digest(), hex) << "air outside the blocks changes nothing";
  // The digest is kept between changes, and each change is seen.
  int x = 0, y = 0;
  ASSERT_TRUE(grid.cells().findFirst("Bedrock", x, y));
  const engine::CellId bedrock = grid.cells().at(x, y);
  grid.cells().set(x, y, engine::air);
  EXPECT_NE(grid.cells().digest(), hex);
  grid.cells().set(x, y, bedrock);
  EXPECT_EQ(grid.cells().digest(), hex);
  grid.cells().fill(x - 1, y, 1, 1, {1}, {engine::air, bedrock});
  EXPECT_NE(grid.cells().digest(), hex) << "a fill is a change too";
}

}  // namespace

namespace {

TEST_F(CellGridTest, APlacedBlockBecomesACellOfItsScenesGrid) {
  engine::Engine& e = startEngine();
  engine::BlockGrid& grid = gridOf(e, map);
  frame();
  // As the placed block's template makes it: a cube renderer and a box collider.
  engine::GameObject& placed = e.world().create("Stone");
  placed.setLayer(8);
  placed.transform().setPosition(Vec3(2, 2, 0));
  auto& renderer = placed.addComponent<engine::MeshRenderer>();
  renderer.setMesh(engine::builtinMesh("cube"));
  renderer.setSharedMaterial(e.get<engine::Resources>().load<engine::Material>("Stone"));
  placed.addComponent<engine::BoxCollider>();
  e.world().awaken(placed);
  const engine::ObjectRef ref = placed.ref();
  EXPECT_EQ(e.get<engine::Physics>().raycast(Vec3(2, 2, -10), Vec3(0, 0, 1))->object, &placed);
  frame();
  EXPECT_FALSE(ref.get());
  EXPECT_EQ(grid.cells().at(2, 2), grid.cells().typeId({"Stone", "Stone", 8}));
  const auto hit = e.get<engine::Physics>().raycast(Vec3(2, 2, -10), Vec3(0, 0, 1));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Stone");
  EXPECT_EQ(hit->object->transform().position(), Vec3(2, 2, 0));
}

}  // namespace

namespace {

// The character walks the grid as it walks block objects: it lands at the same height, is
// grounded, and a step wall stops it at the same place; breaking the cell under it drops it.
TEST_F(CellGridTest, TheCharacterWalksTheGridAsItWalksBlockObjects) {
  struct Walk {
    float y;
    bool grounded;
    float x;
  };
  auto walk = [&](bool grid) {
    engine::Engine& e = startEngine();
    if (grid) gridOf(e, map);
    else objectsOf(e, map);
    engine::GameObject& character = e.world().create("Character");
    character.transform().setPosition(Vec3(9, 4, 0));
    auto& controller = character.addComponent<engine::CharacterController>();
    controller.radius = 0.3f;
    controller.height = 1.6f;
    e.world().awaken(character);
    std::vector<Walk> steps;
    float vertical = 0;
    for (int i = 0; i < 240; ++i) {
      if (!controller.isGrounded()) vertical -= 7 * 0.02f;
      if (controller.isGrounded() && vertical < -0.1f) vertical = 0;
      controller.move(Vec3(i < 60 ? 0.0f : 1.0f, vertical, 0) * 5.0f * 0.02f);
      frame(0.02f);
      const Vec3 p = character.transform().position();
      steps.push_back({p.y, controller.isGrounded(), p.x});
    }
    return steps;
  };
  const auto objects = walk(false), cells = walk(true);
  ASSERT_EQ(objects.size(), cells.size());
  for (size_t i = 0; i < objects.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    EXPECT_NEAR(cells[i].y, objects[i].y, 1e-3f);
    EXPECT_NEAR(cells[i].x, objects[i].x, 1e-3f);
    EXPECT_EQ(cells[i].grounded, objects[i].grounded);
  }
  EXPECT_TRUE(cells[59].grounded) << "it landed";
}

// A walk across a long world keeps colliders only around the character: those it left behind
// are released, and built again when it comes back.
TEST_F(CellGridTest, AWalkKeepsCollidersOnlyNearTheCharacter) {
  engine::Engine& e = startEngine();
  const std::string floor(1024, 'S');
  gridOf(e, {std::string(1024, ' '), std::string(1024, ' '), floor, floor});
  engine::GameObject& character = e.world().create("Character");
  character.transform().setPosition(Vec3(mapX + 4, mapY + 3, 0));
  auto& controller = character.addComponent<engine::CharacterController>();
  controller.radius = 0.3f;
  controller.height = 1.6f;
  e.world().awaken(character);
  auto& physics = e.get<engine::Physics>();
  size_t most = 0;
  for (int i = 0; i < 2000; ++i) {
    controller.move(Vec3(i < 1000 ? 0.45f : -0.45f, controller.isGrounded() ? 0.0f : -0.1f, 0));
    frame(0.02f);
    most = std::max(most, physics.gridChunkCount());
  }
  EXPECT_GT(character.transform().position().x, mapX + 3.0f) << "it walked there and back";
  EXPECT_LT(character.transform().position().x, mapX + 60.0f);
  EXPECT_TRUE(controller.isGrounded()) << "the colliders under it were built again on the way back";
  // The walk crosses 28 chunks each way; a few seconds of them stay behind it.
  EXPECT_LE(most, 14u);
  EXPECT_GE(most, 2u);
}

// Geometry no view has asked for a while is freed, memory and all (a renderer that uploads it frees
// it at once), and comes back the same when a view sees the chunk again.
TEST_F(CellGridTest, GeometryOutOfViewIsFreedAndMadeAgainAlike) {
  engine::Engine& e = startEngine();
  const std::string floor(96, 'S');
  gridOf(e, {std::string(96, ' '), floor, floor});
  const std::vector<std::string> before = meshOf(e);
  ASSERT_FALSE(before.empty());
  engine::BlockBatches& batches = e.get<engine::RenderScene>().batches();
  for (int pass = 0; pass < 240; ++pass) batches.beginPass();
  for (size_t i = 0; i < batches.chunkCount(); ++i) {
    const engine::Chunk& chunk = batches.chunk(static_cast<uint32_t>(i));
    EXPECT_EQ(chunk.vertices.capacity(), 0u) << "chunk " << i;
    EXPECT_EQ(chunk.indices.capacity(), 0u) << "chunk " << i;
  }
  EXPECT_EQ(meshOf(e), before);
}

}  // namespace
