/*
 * Hashes a world's cells into a short text for comparison. Blocks may come in any order, as they
 * are first laid out on a grid over their bounding box, then fed to the running hash cell by cell.
 */
#include "game/world/WorldDigest.h"

#include <algorithm>
#include <cstdio>

namespace game::world {

void CellDigest::byte(unsigned char c) {
  hash_ ^= c;
  hash_ *= 0x100000001b3ull;
}

void CellDigest::add(std::string_view blockName) {
  for (char c : blockName) byte(static_cast<unsigned char>(c));
  // The separator keeps "ab", "c" apart from "a", "bc".
  byte('\n');
}

std::string CellDigest::hex() const {
  // Sixteen digits and the terminating zero.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
  return text;
}

std::string digestOfBlocks(const std::vector<NamedCell>& blocks) {
  CellDigest digest;
  if (blocks.empty()) return digest.hex();
  int minX = blocks.front().x, maxX = minX, minY = blocks.front().y, maxY = minY;
  for (const NamedCell& b : blocks) {
    minX = std::min(minX, b.x), maxX = std::max(maxX, b.x);
    minY = std::min(minY, b.y), maxY = std::max(maxY, b.y);
  }
  // Both ends count: x from -3 to 2 is 6 wide.
  const auto width = static_cast<std::size_t>(maxX - minX + 1), height = static_cast<std::size_t>(maxY - minY + 1);
  std::vector<const NamedCell*> cells(width * height, nullptr);
  for (const NamedCell& b : blocks) {
    const NamedCell*& cell = cells[static_cast<std::size_t>(b.y - minY) * width + static_cast<std::size_t>(b.x - minX)];
    // Only an empty cell is filled, so the first block wins.
    if (!cell) cell = &b;
  }
  for (const NamedCell* cell : cells) digest.add(cell ? cell->name : std::string_view{});
  return digest.hex();
}

}  // namespace game::world
