// Small worlds of edits for the world folder's tests.
#pragma once

#include <string>

#include "game/world/Tunables.h"
#include "game/world/WorldEdits.h"

namespace game::world::test {

inline const std::string dataDirectory = "/data";

// The small world: its right edge cuts its last column of chunks in half (4200 = 262.5 x 16).
inline GeneratedWorld smallWorld(std::uint64_t seed = 7) { return {seed, tunables::smallWorld}; }

// The last look stands off the block layer, as a world's bedrock does.
inline std::vector<engine::BlockLook> legend() {
  return {{"Grass Block", "Grass Block"}, {"Grass Block", "Dirt Block"}, {"Stone Block", "Stone Block"}, {"Bedrock", "Bedrock", 0}};
}

// A chunk whose cells inside the world are all block `look` (1-based), except one air cell
// that `variant` moves, so that different variants of one chunk differ.
inline ChunkCells chunkOf(const GeneratedWorld& world, ChunkPos at, std::uint16_t look, int variant = 0) {
  ChunkCells cells{};
  for (int y = 0; y < chunkSize; ++y)
    for (int x = 0; x < chunkSize; ++x)
      if (world.holds(CellPos{at.x * chunkSize + x, at.y * chunkSize + y}))
        cells[static_cast<std::size_t>(y * chunkSize + x)] = look;
  cells[static_cast<std::size_t>(variant % (chunkSize * chunkSize))] = 0;
  return cells;
}

inline WorldEdits editsOf(const GeneratedWorld& world, const std::vector<ChunkPos>& chunks, std::uint16_t look = 3,
                          int variant = 0) {
  WorldEdits edits{world, legend(), {}, {}};
  for (ChunkPos c : chunks) edits.chunks[c] = chunkOf(world, c, look, variant);
  return edits;
}

}  // namespace game::world::test
