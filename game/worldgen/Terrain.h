#pragma once
// The plan of a generated world, column by column: the ground's height, the spawn column, and
// the features (trees, lava pools, pits, loot boxes) with the cells they need. Each answer is
// worked out from the seed and a few columns about the one asked, never from a scan of the
// world, so a chunk is planned as cheaply as the whole.
#include <cstdint>
#include <vector>

#include "game/worldgen/Tunables.h"

namespace game::worldgen {

struct Feature {
  enum class Kind { tree, lava, pit, box } kind;
  // The first column it takes (a tree's trunk, a pool's or a pit's left column, a box's column),
  // and the ground's row there.
  int x = 0, ground = 0;
  // A pit's floor row, and whether a chamber runs off its foot.
  int floor = 0;
  bool chamber = false;
};

class Terrain {
 public:
  Terrain(uint64_t seed, WorldSize size);

  uint64_t seed() const { return seed_; }
  WorldSize size() const { return size_; }
  int spawnColumn() const { return spawnColumn_; }
  int spawnGround() const { return spawnGround_; }

  // The row of the grass on top of column x.
  int ground(int x) const;
  // The features in the slots that overlap columns [x0, x1), left to right.
  std::vector<Feature> features(int x0, int x1) const;
  // The columns a pit keeps its rock in, free of caves: [pit.x - margin, last].
  static int pitRockFirst(const Feature& pit);
  static int pitRockLast(const Feature& pit);

 private:
  int hillHeight(int x) const;
  bool nearSpawn(int slot) const;
  bool flat(int x0, int x1, int row) const;
  bool slotFeature(int slot, Feature& out) const;
  bool placePit(int x, int slot, Feature& out) const;

  uint64_t seed_;
  WorldSize size_;
  int lowestGround_, highestGround_;
  int spawnColumn_, spawnGround_;
};

}  // namespace game::worldgen
