#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
// One kind of block in a scene's block section: the object name the game sees (the item's name)
// and the material it is drawn with. Grass and dirt share a name and differ in material.
struct BlockLook {
  std::string name;
  std::string material;  // resource path, as the block's MeshRenderer "material" takes it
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
