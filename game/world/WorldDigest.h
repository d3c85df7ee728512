// The digest of a world's cells, equal for equal worlds whatever holds them (block objects or
// a grid of cells): FNV-1a 64 over the cells of the blocks' bounding box, rows from the bottom
// up, each row from the left, each cell as its block's name and a '\n' (air: the '\n' alone),
// written as 16 lowercase hex digits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game::world {

class CellDigest {
 public:
  // The next cell in digest order; an empty name is air.
  void add(std::string_view blockName);
  std::string hex() const;

 private:
  void byte(unsigned char c);
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// A block by the cell it stands in and its name.
struct NamedCell {
  int x = 0, y = 0;
  std::string_view name;
};

// The digest of a world of these blocks. Of two blocks in one cell, the first counts.
std::string digestOfBlocks(const std::vector<NamedCell>& blocks);

}  // namespace game::world
