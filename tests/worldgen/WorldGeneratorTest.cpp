// Generated worlds: the seed and size decide every cell, every pit can be left, the spawn point
// stands on grass clear of lava, and a chunk made alone equals the whole world's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "ReachCheck.h"
#include "WorldScene.h"
#include "game/blocks/Tunables.h"
#include "game/inventory/ItemTable.h"
#include "game/worldgen/Names.h"
#include "game/worldgen/WorldGenerator.h"

namespace {

namespace gw = game::worldgen;
using worldgen_test::Place;

// Small enough for the reach simulation, and whole chunks neither way, so the last are cut.
constexpr gw::WorldSize testSize{328, 264};

const gw::GeneratedWorld& smallWorld() {
  static const gw::GeneratedWorld world = gw::generateWorld(7, gw::tunables::small);
  return world;
}

uint16_t cellAt(const engine::BlockSection& s, int x, int y) {
  return s.cells[static_cast<size_t>(y - s.originY) * static_cast<size_t>(s.width) + static_cast<size_t>(x - s.originX)];
}

std::string nameAt(const engine::BlockSection& s, int x, int y) {
  const uint16_t cell = cellAt(s, x, y);
  return cell == 0 ? "" : s.legend[cell - 1u].name;
}

TEST(WorldGenerator, TheSeedAndSizeDecideEveryCell) {
  const gw::GeneratedWorld again = gw::generateWorld(7, gw::tunables::small);
  EXPECT_EQ(again.blocks.cells, smallWorld().blocks.cells);
  EXPECT_EQ(again.blocks.legend, smallWorld().blocks.legend);
  EXPECT_EQ(again.objects, smallWorld().objects);
  EXPECT_EQ(again.spawn.x, smallWorld().spawn.x);
  EXPECT_EQ(again.spawn.y, smallWorld().spawn.y);

  // A saved world keeps only the chunks a player changed and makes the rest again from its seed,
  // so a world must come out the same in every build, on every machine and after every update.
  struct Pinned {
    uint64_t seed;
    gw::WorldSize size;
    const char* digest;
  };
  const Pinned pinned[] = {
      {7, gw::tunables::small, "1e53f6c4e3d1b969"},
      {1, testSize, "6780143cd287dce6"},
      {0xffffffffffffffffULL, testSize, "b49c7f4c5c90489c"},
  };
  for (const auto& p : pinned) {
    SCOPED_TRACE(std::to_string(p.seed) + " at " + std::to_string(p.size.width) + " x " + std::to_string(p.size.height));
    const std::string digest = p.size == gw::tunables::small ? gw::cellDigest(smallWorld().blocks)
                                                            : gw::cellDigest(gw::generateWorld(p.seed, p.size).blocks);
    EXPECT_EQ(digest, p.digest);
  }
}

TEST(WorldGenerator, TheDigestHashesEachCellsNameInRowsBottomUp) {
  // Two rows of two: stone and air under grass and dirt, which share the item's name.
  engine::BlockSection s;
  s.width = s.height = 2;
  s.legend = {{"Stone Block", "Stone Block"}, {"Grass Block", "Grass Block"}, {"Grass Block", "Materials/Dirt"}};
  s.cells = {1, 0, 2, 3};
  uint64_t h = 0xcbf29ce484222325ULL;
  for (const char c : std::string("Stone Block\n\nGrass Block\nGrass Block\n")) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ULL;
  }
  char expected[17];
  std::snprintf(expected, sizeof expected, "%016llx", static_cast<unsigned long long>(h));
  EXPECT_EQ(gw::cellDigest(s), expected);
  s.cells = {2, 3, 1, 0};
  EXPECT_NE(gw::cellDigest(s), expected) << "rows are taken bottom-up";
  // A cell past the legend, as a damaged section may hold, is named rather than read past the end.
  s.cells = {1, 0, 4, 3};
  try {
    gw::cellDigest(s);
    ADD_FAILURE() << "a cell past the legend was hashed";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("cell (0, 1) is 4"), std::string::npos) << e.what();
  }
}

TEST(WorldGenerator, DifferentSeedsAndSizesGiveDifferentWorlds) {
  const struct {
    uint64_t a, b;
    gw::WorldSize sizeA, sizeB;
  } cases[] = {
      {1, 2, testSize, testSize},
      // Seeds that differ only in their high half.
      {1, 1 + (uint64_t{1} << 40), testSize, testSize},
      {0, 0xffffffffffffffffULL, testSize, testSize},
      {1, 1, testSize, {testSize.width, testSize.height + 16}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " and " + std::to_string(c.b));
    EXPECT_NE(gw::cellDigest(gw::generateWorld(c.a, c.sizeA).blocks), gw::cellDigest(gw::generateWorld(c.b, c.sizeB).blocks));
  }
}

// A place with a pad's cell beside it or under its feet: in a pit.
bool inPit(const gw::GeneratedWorld& world, const Place& p) {
  return std::any_of(world.objects.begin(), world.objects.end(), [&](const gw::WorldObject& o) {
    return o.kind == gw::ObjectKind::jumpPad && o.y == p.second && std::abs(o.x - p.first) <= 1;
  });
}

TEST(WorldGenerator, EveryPitCanBeLeftAndTheSpawnStandsOnGrassClearOfLava) {
  const worldgen_test::SceneRules rules = worldgen_test::sceneRules();
  std::map<gw::ObjectKind, int> objects;
  size_t reached = 0, pits = 0;
  // Six seeds at the test size, and the smallest world and a low one, whose ground the floor and
  // the sky cut flat.
  const std::pair<uint64_t, gw::WorldSize> worlds[] = {{1, testSize}, {2, testSize}, {3, testSize}, {4, testSize},
                                                       {5, testSize}, {6, testSize}, {7, gw::tunables::minimum},
                                                       {8, {testSize.width, 80}}};
  for (const auto& [seed, size] : worlds) {
    SCOPED_TRACE("seed " + std::to_string(seed) + " at " + std::to_string(size.width) + " x " + std::to_string(size.height));
    const gw::GeneratedWorld world = gw::generateWorld(seed, size);
    const worldgen_test::Reach reach = worldgen_test::reachOf(world, rules);
    EXPECT_EQ(reach.trapped, std::vector<Place>{});
    const double feet = world.spawn.y - gw::tunables::spawnLift;
    const Place spawn = worldgen_test::spawnPlace(world);
    EXPECT_EQ(feet, spawn.second - 0.5) << "the feet stand on the top of a cell";
    EXPECT_EQ(nameAt(world.blocks, spawn.first, spawn.second - 1), "Grass Block");
    EXPECT_TRUE(nameAt(world.blocks, spawn.first, spawn.second).empty() && nameAt(world.blocks, spawn.first, spawn.second + 1).empty());
    EXPECT_FALSE(worldgen_test::inLava(world, rules, world.spawn.x, feet));
    for (const auto& object : world.objects) ++objects[object.kind];
    reached += reach.reached.size();
    pits += std::count_if(reach.reached.begin(), reach.reached.end(), [&](const Place& p) { return inPit(world, p); });
  }
  // The seeds must have put pits and lava in the character's way for the rule to say anything.
  EXPECT_GE(objects[gw::ObjectKind::jumpPad], 3);
  EXPECT_GE(objects[gw::ObjectKind::lava], 3);
  EXPECT_GE(pits, 6u) << "places in pits that the character reached";
  EXPECT_GE(reached, 6 * 200u) << "the surface, beyond the trees about the spawn point";
}

engine::BlockSection cut(const engine::BlockSection& world, int x0, int y0, int width, int height) {
  engine::BlockSection out{x0, y0, width, height, world.legend, {}};
  for (int y = y0; y < y0 + height; ++y) {
    for (int x = x0; x < x0 + width; ++x) out.cells.push_back(cellAt(world, x, y));
  }
  return out;
}

void expectChunkOfWorld(uint64_t seed, const gw::GeneratedWorld& world, int i, int j) {
  SCOPED_TRACE("chunk " + std::to_string(i) + ", " + std::to_string(j));
  constexpr int n = gw::tunables::chunkCells;
  const engine::BlockSection chunk = gw::generateChunk(seed, world.size, i, j);
  const engine::BlockSection expected =
      cut(world.blocks, i * n, j * n, std::min(n, world.size.width - i * n), std::min(n, world.size.height - j * n));
  EXPECT_EQ(chunk.originX, expected.originX);
  EXPECT_EQ(chunk.originY, expected.originY);
  ASSERT_EQ(chunk.width, expected.width);
  ASSERT_EQ(chunk.height, expected.height);
  EXPECT_EQ(chunk.legend, expected.legend);
  EXPECT_EQ(chunk.cells, expected.cells);
}

TEST(WorldGenerator, AChunkMadeAloneEqualsTheWholeWorlds) {
  // Every chunk of a world whose last column and row of chunks are cut short.
  const gw::GeneratedWorld world = gw::generateWorld(3, testSize);
  constexpr int n = gw::tunables::chunkCells;
  for (int j = 0; j * n < testSize.height; ++j) {
    for (int i = 0; i * n < testSize.width; ++i) expectChunkOfWorld(3, world, i, j);
  }
  // In a full-sized world: its corners, the spawn point's chunk and those of its pits and pools.
  const gw::GeneratedWorld& small = smallWorld();
  const int lastI = (small.size.width - 1) / n, lastJ = (small.size.height - 1) / n;
  std::vector<std::pair<int, int>> chunks = {{0, 0}, {lastI, 0}, {0, lastJ}, {lastI, lastJ}};
  chunks.push_back({static_cast<int>(small.spawn.x) / n, static_cast<int>(small.spawn.y) / n});
  for (size_t k = 0; k < small.objects.size(); k += 7) chunks.push_back({small.objects[k].x / n, small.objects[k].y / n});
  for (const auto& [i, j] : chunks) expectChunkOfWorld(7, small, i, j);
}

TEST(WorldGenerator, SizesAndChunksOutsideTheRangeAreRefusedByName) {
  const struct {
    gw::WorldSize size;
    const char* named;
  } sizes[] = {{{63, 200}, "63 x 200"}, {{200, 63}, "200 x 63"}, {{-5, 200}, "-5 x 200"}, {{100000, 2400}, "100000 x 2400"}};
  for (const auto& c : sizes) {
    try {
      gw::generateWorld(1, c.size);
      ADD_FAILURE() << c.named << " was made";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
  }
  const std::pair<int, int> chunks[] = {{-1, 0}, {0, -1}, {21, 0}, {0, 17}};
  for (const auto& [i, j] : chunks) {
    EXPECT_THROW(gw::generateChunk(1, testSize, i, j), std::invalid_argument) << i << ", " << j;
  }
  EXPECT_NO_THROW(gw::generateChunk(1, testSize, 20, 16));
}

TEST(WorldGenerator, AWorldHoldsEveryFeatureStandingWhereTheSceneExpects) {
  const gw::GeneratedWorld& world = smallWorld();
  const engine::BlockSection& s = world.blocks;
  std::vector<size_t> counts(s.legend.size() + 1);
  for (const uint16_t cell : s.cells) ++counts[cell];
  for (size_t k = 0; k < s.legend.size(); ++k) EXPECT_GT(counts[k + 1], 0u) << s.legend[k].material;
  // Walls at the ends and a floor under every column, of bedrock.
  for (int y = 0; y < s.height; ++y) {
    EXPECT_EQ(nameAt(s, 0, y), "Bedrock");
    EXPECT_EQ(nameAt(s, s.width - 1, y), "Bedrock");
  }
  for (int x = 0; x < s.width; ++x) EXPECT_EQ(nameAt(s, x, 0), "Bedrock");

  std::map<gw::ObjectKind, int> kinds;
  for (const auto& o : world.objects) {
    ++kinds[o.kind];
    for (int y = o.y; y < o.y + o.cellsHigh; ++y) {
      for (int x = o.x; x < o.x + o.cellsWide; ++x) ASSERT_EQ(cellAt(s, x, y), 0) << "an object's cells are air";
    }
    SCOPED_TRACE(std::to_string(static_cast<int>(o.kind)) + " at " + std::to_string(o.x) + ", " + std::to_string(o.y));
    for (int x = o.x; x < o.x + o.cellsWide; ++x) EXPECT_NE(cellAt(s, x, o.y - 1), 0) << "and stand on a block";
  }
  EXPECT_GT(kinds[gw::ObjectKind::lava], 5);
  EXPECT_GT(kinds[gw::ObjectKind::jumpPad], 5);
  EXPECT_GT(kinds[gw::ObjectKind::lootBox], 5);

  // Caves: air under stone.
  size_t ceilings = 0;
  for (int y = 1; y + 1 < s.height; ++y) {
    for (int x = 1; x + 1 < s.width; ++x) ceilings += cellAt(s, x, y) == 0 && nameAt(s, x, y + 1) == "Stone Block";
  }
  EXPECT_GT(ceilings, 1000u);
}

TEST(WorldGenerator, BlocksAreTheGamesBlockItemsWithTheirMaterials) {
  for (const auto& look : gw::names::legend) {
    SCOPED_TRACE(std::string(look.material));
    const bool isItem = std::any_of(game::inventory::items::table.begin(), game::inventory::items::table.end(), [&](const auto& item) {
      return item.name == look.name && item.type == game::ItemType::block;
    });
    EXPECT_TRUE(isItem ? look.layer == game::blocks::tunables::blockLayer : look.layer != game::blocks::tunables::blockLayer)
        << look.name << " on layer " << look.layer << ": blocks the player takes lie on the block layer, others off it";
    const auto path = std::filesystem::path(BLOCKSIDE_CONTENT_DIR) / "Resources" / (std::string(look.material) + ".material.json");
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
  }
  // The authored world's block section has the same looks, in the same order.
  const auto& authored = worldgen_test::worldScene().at("blocks").at("legend");
  ASSERT_EQ(authored.size(), gw::names::legend.size());
  for (size_t k = 0; k < authored.size(); ++k) {
    EXPECT_EQ(authored[k].at("name").get<std::string>(), gw::names::legend[k].name);
    EXPECT_EQ(authored[k].at("material").get<std::string>(), gw::names::legend[k].material);
    EXPECT_EQ(authored[k].value("layer", game::blocks::tunables::blockLayer), gw::names::legend[k].layer);
  }
}

// The generator's copies of the authored world's numbers agree with the world scene that
// tools/scenes writes.
TEST(WorldGenerator, ItsNumbersAreTheWorldScenes) {
  namespace t = gw::tunables;
  const auto controller = worldgen_test::componentOf(worldgen_test::sceneObjects("Character").at(0), "CharacterController");
  EXPECT_FLOAT_EQ(controller.at("radius").get<float>(), t::characterRadius);
  EXPECT_FLOAT_EQ(controller.at("height").get<float>(), t::characterHeight);
  // The authored spawn point stands its lift over the top of a cell.
  const float spawnY = worldgen_test::sceneObjects("Character").at(0).at("position")[1].get<float>();
  const float ground = spawnY - t::spawnLift - t::halfCell;
  EXPECT_NEAR(ground, std::round(ground), 1e-4);

  const auto pads = worldgen_test::sceneObjects("JumpPad");
  ASSERT_FALSE(pads.empty());
  for (const auto& pad : pads) {
    EXPECT_FLOAT_EQ(worldgen_test::componentOf(pad, "JumpPadInfo").at("bounceHeight").get<float>(), t::padBounce);
  }
  int pools = 0;
  for (const auto& object : worldgen_test::worldScene().at("objects")) {
    if (object.value("name", "").rfind("Lava_", 0) != 0) continue;
    ++pools;
    const auto volume = worldgen_test::componentOf(object, "BoxCollider");
    const float height = volume.at("size")[1].get<float>();
    const int rows = static_cast<int>(std::lround(height - t::lavaHeadroom)) + 1;
    const gw::LavaVolume expected = gw::lavaVolume({gw::ObjectKind::lava, 0, 0, volume.at("size")[0].get<int>(), rows});
    EXPECT_NEAR(height, expected.height, 1e-4) << object.at("name");
    EXPECT_NEAR(volume.at("centre")[1].get<float>(), expected.centreY, 1e-4) << object.at("name");
  }
  EXPECT_GT(pools, 0);
  for (const auto& box : worldgen_test::sceneObjects("LootBox")) {
    const float y = box.at("position")[1].get<float>() + t::boxSink;
    EXPECT_NEAR(y, std::round(y), 1e-4) << "a box stands on the floor of its cell";
  }
}

}  // namespace
