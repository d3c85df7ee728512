#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
// One kind of block in a scene's block section: the object name the game sees (the item's name)
// the material it is drawn with and its layer. Grass and dirt share a name and differ in material.
struct BlockLook {
  std::string name;
  std::string material;  // resource path, as the block's MeshRenderer "material" takes it
  // The object layer its blocks stand on: the block layer, which the player's rays select, or
  // another for blocks that must stay (the world's bedrock floor).
  int layer = 8;
  bool operator==(const BlockLook&) const = default;
};

// A scene's blocks as a dense grid of cells at z = 0: cell (x, y) sits at world position
// (originX + x, originY + y, 0). cells[y * width + x] is 0 for air, k for legend[k - 1].
struct BlockSection {
  int originX = 0, originY = 0;
  int width = 0, height = 0;
  std::vector<BlockLook> legend;
  std::vector<uint16_t> cells;
};
}  // namespace engine
