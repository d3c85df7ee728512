#pragma once
// Worlds made from a seed and a size: hills of grass over dirt and stone, closed caves, trees,
// lava pools, pits with a jump pad on the floor, loot boxes, and a spawn point on flat ground.
// Every cell depends on the seed, the size and a few columns about it alone, so that one chunk
// comes out the same made by itself as in the whole world.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/BlockSection.h"
#include "game/worldgen/Tunables.h"

namespace game::worldgen {

enum class ObjectKind { lava, jumpPad, lootBox };

// An object the world scene places beside the blocks, in the cells it takes, which are air in
// the block section: a pad's or a box's cell, a lava pool's rectangle of cells.
struct WorldObject {
  ObjectKind kind = ObjectKind::lootBox;
  int x = 0, y = 0;
  int cellsWide = 1, cellsHigh = 1;
  bool operator==(const WorldObject&) const = default;
};

// Where the world scene puts an object's root (z = 0), as the authored world's scene does: a pad
// at its cell, a box on the floor of its cell, a lava pool at the middle of its bottom row.
struct Position {
  float x = 0, y = 0;
};
Position scenePosition(const WorldObject& object);

// A lava pool's one trigger volume, as a box collider on its root: size and centre.
struct LavaVolume {
  float width = 0, height = 0, centreY = 0;
};
LavaVolume lavaVolume(const WorldObject& pool);

struct GeneratedWorld {
  WorldSize size;
  engine::BlockSection blocks;
  // Left to right by the column they start in, bottom to top within a column.
  std::vector<WorldObject> objects;
  // The character's position for a new game: its controller's centre over flat ground.
  Position spawn;
};

// Throws std::invalid_argument, naming the size, for one smaller than tunables::minimum.
GeneratedWorld generateWorld(uint64_t seed, WorldSize size);

// The cells of one chunk (tunables::chunkCells square), cut to the world's edge: equal to the
// same cells of generateWorld. Throws std::invalid_argument for a chunk outside the world.
engine::BlockSection generateChunk(uint64_t seed, WorldSize size, int chunkX, int chunkY);

// FNV-1a 64 over each cell's block name followed by '\n' (air: '\n' alone), rows bottom-up, x
// ascending, as 16 lowercase hex digits: equal for equal worlds.
std::string cellDigest(const engine::BlockSection& section);

}  // namespace game::worldgen
