// What a generated world keeps of its play, beyond what its seed and size give: the chunks
// whose cells differ from the generated ones, and the loot boxes emptied.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "engine/scene/BlockSection.h"
#include "game/world/WorldChoice.h"

namespace game::world {

// A chunk is chunkSize x chunkSize cells; chunk (x, y) holds cells chunkSize * x to
// chunkSize * x + chunkSize - 1 across, and the same up. Chunks on a world's right and top
// edges reach past it.
inline constexpr int chunkSize = 16;

struct ChunkPos {
  int x = 0, y = 0;
  auto operator<=>(const ChunkPos&) const = default;
};

struct CellPos {
  int x = 0, y = 0;
  auto operator<=>(const CellPos&) const = default;
};

// cells[y * chunkSize + x] for the chunk's cell (x, y): 0 for air, k for legend[k - 1]. Cells
// past the world's edge are air.
using ChunkCells = std::array<std::uint16_t, chunkSize * chunkSize>;

struct GeneratedWorld {
  std::uint64_t seed = 0;
  WorldSize size;
  bool operator==(const GeneratedWorld&) const = default;

  int chunksAcross() const { return (size.width + chunkSize - 1) / chunkSize; }
  int chunksUp() const { return (size.height + chunkSize - 1) / chunkSize; }
  bool holds(ChunkPos c) const { return c.x >= 0 && c.y >= 0 && c.x < chunksAcross() && c.y < chunksUp(); }
  bool holds(CellPos c) const { return c.x >= 0 && c.y >= 0 && c.x < size.width && c.y < size.height; }
};

struct WorldEdits {
  GeneratedWorld world;
  // The block looks the chunks' cells index.
  std::vector<engine::BlockLook> legend;
  std::map<ChunkPos, ChunkCells> chunks;
  // The cells the emptied boxes stood in.
  std::set<CellPos> emptiedLootBoxes;
  bool operator==(const WorldEdits&) const = default;
};

}  // namespace game::world
