/*
 * Turns a seed and a size into block cells, the objects that stand among them and a spawn point,
 * either for the whole world or for one chunk. Both go through the same steps: the terrain plan
 * gives ground heights and features, rows are filled with ground and caves, features are cut or
 * built into them, and the side walls go on last. Noise and features are worked out from world
 * coordinates, never from the region's own corner, so a chunk made alone has the same cells as
 * that part of the whole world. Sizes are checked before anything is planned or allocated, and a
 * bad size or chunk throws std::invalid_argument.
 */
#include "game/worldgen/WorldGenerator.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "game/world/WorldDigest.h"
#include "game/worldgen/Names.h"
#include "game/worldgen/Noise.h"
#include "game/worldgen/Terrain.h"

namespace game::worldgen {

namespace {

namespace t = tunables;
using names::Cell;

// A rectangle of world cells: columns x0 to x0 + width - 1 and rows y0 to y0 + height - 1.
// Everything below takes world coordinates and subtracts the corner just to index its own arrays.
struct Region {
  int x0, y0, width, height;
};

// One octave of the cave noise along a row: the lattice's column values blended for the row
// once, so that each cell costs one blend.
class RowNoise {
 public:
  // Holds the lattice points from the one at or left of x0 to the one right of the last column,
  // since a blend needs both neighbours. Columns 0 to 63 at shift 5 lie in spacings 0 and 1, so
  // three points are kept.
  RowNoise(uint64_t seed, Stream stream, int shift, int x0, int width)
      : seed_(seed), stream_(stream), shift_(shift), firstLattice_(x0 >> shift),
        columns_(static_cast<size_t>(((x0 + width - 1) >> shift) - firstLattice_ + 2)) {}

  // Must run before at() for each new row: it blends the lattice rows below and above y into
  // columns_, which at() then reads without knowing the row.
  void beginRow(int y) {
    const int64_t j = y >> shift_;
    const int weight = smoothWeight(y & ((1 << shift_) - 1), shift_);
    for (size_t k = 0; k < columns_.size(); ++k) {
      const int64_t i = firstLattice_ + static_cast<int64_t>(k);
      columns_[k] = blend(latticeValue(seed_, stream_, i, j), latticeValue(seed_, stream_, i, j + 1), weight);
    }
  }

  // 0 to 65280 at column x of the row begun.
  int at(int x) const {
    const size_t k = static_cast<size_t>((x >> shift_) - firstLattice_);
    // Column values already carry a factor of 256 from the row's blend and this blend adds
    // another; the shift takes one off, so the largest result is 255 x 256 = 65280.
    return static_cast<int>(blend(columns_[k], columns_[k + 1], smoothWeight(x & ((1 << shift_) - 1), shift_)) >> 8);
  }

 private:
  uint64_t seed_;
  Stream stream_;
  int shift_;
  // Must stay declared before columns_, whose size the constructor works out from it.
  int64_t firstLattice_;
  std::vector<int64_t> columns_;
};

class Caves {
 public:
  Caves(uint64_t seed, Region region)
      : coarse_(seed, Stream::tunnels, t::tunnelShift, region.x0, region.width),
        fine_(seed, Stream::tunnelsFine, t::tunnelFineShift, region.x0, region.width),
        caverns_(seed, Stream::caverns, t::cavernShift, region.x0, region.width) {}

  void beginRow(int y) {
    coarse_.beginRow(y);
    fine_.beginRow(y);
    caverns_.beginRow(y);
  }

  // The coarse noise counts twice against the fine one, which just roughens the tunnel's course.
  // With the middle at 32640 and a band of 2600, a mix of 30041 to 35239 is open; both sides of
  // the middle count, so the tunnel follows the line where the noise crosses it.
  bool open(int x) const {
    constexpr int middle = 65280 / 2;
    const int tunnel = (2 * coarse_.at(x) + fine_.at(x)) / 3;
    return std::abs(tunnel - middle) < t::tunnelBand || caverns_.at(x) > t::cavernAbove;
  }

 private:
  RowNoise coarse_, fine_, caverns_;
};

// The region's cells, row by row, with a setter clipped to the region.
class Cells {
 public:
  // Cells start at zero, which is air, so rows that are never filled need no writing.
  explicit Cells(Region region) : region_(region), cells_(static_cast<size_t>(region.width) * static_cast<size_t>(region.height)) {}

  // Not clipped, unlike set and get: y must be a row of the region.
  uint16_t* row(int y) { return &cells_[static_cast<size_t>(y - region_.y0) * static_cast<size_t>(region_.width)]; }

  void set(int x, int y, uint16_t cell) {
    if (x < region_.x0 || x >= region_.x0 + region_.width || y < region_.y0 || y >= region_.y0 + region_.height) return;
    row(y)[x - region_.x0] = cell;
  }

  // Outside the region the answer is air, whatever the world holds there; a set at the same place
  // is dropped, so placeTree can pair the two at a chunk's edge.
  uint16_t get(int x, int y) {
    if (x < region_.x0 || x >= region_.x0 + region_.width || y < region_.y0 || y >= region_.y0 + region_.height) {
      return Cell::air;
    }
    return row(y)[x - region_.x0];
  }

  // Moves the cells out, so it must be the last call on the object.
  std::vector<uint16_t> take() { return std::move(cells_); }

 private:
  Region region_;
  std::vector<uint16_t> cells_;
};

// Each column's ground and the row its caves stay below: under the dirt, and under a pit's rock.
struct Columns {
  std::vector<int> ground, caveTop;
};

// The row in caveTop is itself closed. Ground at 40 gives 37, so caves reach row 36 at most; a pit
// with its floor at 33 lowers that to 31 for every column of its rock. Pits of the region's own
// slots are enough, because a pit's rock margin never leaves its slot.
Columns columnsOf(const Terrain& terrain, Region region, const std::vector<Feature>& features) {
  Columns columns{std::vector<int>(static_cast<size_t>(region.width)), std::vector<int>(static_cast<size_t>(region.width))};
  for (int i = 0; i < region.width; ++i) {
    columns.ground[static_cast<size_t>(i)] = terrain.ground(region.x0 + i);
    columns.caveTop[static_cast<size_t>(i)] = columns.ground[static_cast<size_t>(i)] - t::dirtDepth;
  }
  for (const Feature& pit : features) {
    if (pit.kind != Feature::Kind::pit) continue;
    const int first = std::max(Terrain::pitRockFirst(pit), region.x0);
    const int last = std::min(Terrain::pitRockLast(pit), region.x0 + region.width - 1);
    for (int x = first; x <= last; ++x) {
      int& top = columns.caveTop[static_cast<size_t>(x - region.x0)];
      top = std::min(top, pit.floor - t::pitRockMargin);
    }
  }
  return columns;
}

// With ground at 40, row 40 is grass, 37 to 39 dirt, 1 to 36 stone and 0 bedrock. The floor is
// tested first, so nothing else can take row 0.
void fillRow(int y, Region region, const Columns& columns, Caves& caves, uint16_t* row) {
  bool cavesBegun = false;
  for (int i = 0; i < region.width; ++i) {
    const int ground = columns.ground[static_cast<size_t>(i)];
    uint16_t cell = Cell::air;
    if (y == 0) {
      cell = Cell::bedrock;
    } else if (y == ground) {
      cell = Cell::grass;
    } else if (y < ground && y >= ground - t::dirtDepth) {
      cell = Cell::dirt;
    } else if (y < ground) {
      cell = Cell::stone;
      if (y >= t::caveLowestRow && y < columns.caveTop[static_cast<size_t>(i)]) {
        // The noise for a row is begun at the first cell that could be a cave, so rows with no
        // such cell cost no hashing.
        if (!cavesBegun) caves.beginRow(y);
        cavesBegun = true;
        if (caves.open(region.x0 + i)) cell = Cell::air;
      }
    }
    row[i] = cell;
  }
}

// On ground at 40 the trunk takes rows 41 to 43 and the leaves rows 43 to 45. Leaves go into air
// alone, so they never replace a block already placed.
void placeTree(Cells& cells, const Feature& tree) {
  for (int y = tree.ground + 1; y <= tree.ground + t::trunkHeight; ++y) cells.set(tree.x, y, Cell::wood);
  const int top = tree.ground + t::trunkHeight;
  for (const auto& leaf : t::leafOffsets) {
    if (cells.get(tree.x + leaf.dx, top + leaf.dy) == Cell::air) cells.set(tree.x + leaf.dx, top + leaf.dy, Cell::leaves);
  }
}

// Each shaft column is cleared up to its own ground, grass included, as the two may differ by a
// row. The floor row stays solid: a floor at 35 under ground at 40 clears rows 36 to 40, and a
// chamber clears 36 and 37.
void digPit(Cells& cells, const Terrain& terrain, const Feature& pit) {
  for (int x = pit.x; x < pit.x + t::pitWidth; ++x) {
    for (int y = pit.floor + 1; y <= terrain.ground(x); ++y) cells.set(x, y, Cell::air);
  }
  if (!pit.chamber) return;
  for (int x = pit.x + t::pitWidth; x < pit.x + t::pitWidth + t::chamberLength; ++x) {
    for (int y = pit.floor + 1; y <= pit.floor + t::chamberHeight; ++y) cells.set(x, y, Cell::air);
  }
}

void placeFeatures(Cells& cells, const Terrain& terrain, const std::vector<Feature>& features) {
  for (const Feature& feature : features) {
    switch (feature.kind) {
      case Feature::Kind::tree: placeTree(cells, feature); break;
      case Feature::Kind::lava:
        // The pool's cells are left empty; the lava itself is the object that objectsOf lists for
        // the same feature.
        for (int x = feature.x; x < feature.x + t::lavaWidth; ++x) cells.set(x, feature.ground, Cell::air);
        break;
      case Feature::Kind::pit: digPit(cells, terrain, feature); break;
      case Feature::Kind::box: break;
    }
  }
}

// The world's sides are walls of bedrock from the floor to the top, so no one walks off its end.
void placeWalls(Cells& cells, Region region, WorldSize size) {
  for (int y = region.y0; y < region.y0 + region.height; ++y) {
    cells.set(0, y, Cell::bedrock);
    cells.set(size.width - 1, y, Cell::bedrock);
  }
}

// The order matters: features overwrite filled ground, and walls overwrite both. A region wholly
// above the ground fills no rows, yet still gets treetops and walls. The region must be at least
// one column wide, or there is no highest ground to read.
std::vector<uint16_t> generateCells(const Terrain& terrain, Region region) {
  const std::vector<Feature> features = terrain.features(region.x0, region.x0 + region.width);
  const Columns columns = columnsOf(terrain, region, features);
  const int highestGround = *std::max_element(columns.ground.begin(), columns.ground.end());
  Caves caves(terrain.seed(), region);
  Cells cells(region);
  // Rows over the highest ground are air, as the cells start.
  const int lastFilled = std::min(region.y0 + region.height - 1, highestGround);
  for (int y = region.y0; y <= lastFilled; ++y) fillRow(y, region, columns, caves, cells.row(y));
  placeFeatures(cells, terrain, features);
  placeWalls(cells, region, terrain.size());
  return cells.take();
}

std::vector<engine::BlockLook> legend() {
  std::vector<engine::BlockLook> out;
  for (const auto& look : names::legend) out.push_back({std::string(look.name), std::string(look.material), look.layer});
  return out;
}

engine::BlockSection sectionOf(const Terrain& terrain, Region region) {
  engine::BlockSection section;
  section.originX = region.x0;
  section.originY = region.y0;
  section.width = region.width;
  section.height = region.height;
  section.legend = legend();
  section.cells = generateCells(terrain, region);
  return section;
}

// Positions are cells, and must match what digPit clears: the pad is in the shaft's left column,
// and a chamber's box in its last one. For a pit at column 20 the chamber is columns 22 to 24, so
// the box is at 24, both one row above the floor.
std::vector<WorldObject> objectsOf(const std::vector<Feature>& features) {
  std::vector<WorldObject> out;
  for (const Feature& f : features) {
    switch (f.kind) {
      case Feature::Kind::lava: out.push_back({ObjectKind::lava, f.x, f.ground, t::lavaWidth, 1}); break;
      case Feature::Kind::box: out.push_back({ObjectKind::lootBox, f.x, f.ground + 1, 1, 1}); break;
      case Feature::Kind::pit:
        out.push_back({ObjectKind::jumpPad, f.x, f.floor + 1, 1, 1});
        if (f.chamber) out.push_back({ObjectKind::lootBox, f.x + t::pitWidth + t::chamberLength - 1, f.floor + 1, 1, 1});
        break;
      case Feature::Kind::tree: break;
    }
  }
  return out;
}

std::string sizeText(WorldSize size) { return std::to_string(size.width) + " x " + std::to_string(size.height); }

// Both limits are themselves allowed: 64 x 64 passes, 63 x 64 throws.
void checkSize(WorldSize size) {
  if (size.width < t::minimum.width || size.height < t::minimum.height || size.width > t::maximum.width ||
      size.height > t::maximum.height) {
    throw std::invalid_argument("world size " + sizeText(size) + ": a generated world is from " +
                                sizeText(t::minimum) + " to " + sizeText(t::maximum) + " cells");
  }
}

}  // namespace

// Cells are centred on whole coordinates. A pool of three cells from column 10 is therefore
// centred on 11, and a box in row 41 has its origin at 40.5, the top of the block below.
Position scenePosition(const WorldObject& object) {
  switch (object.kind) {
    case ObjectKind::lava: return {static_cast<float>(object.x) + static_cast<float>(object.cellsWide - 1) / 2, static_cast<float>(object.y)};
    case ObjectKind::jumpPad: return {static_cast<float>(object.x), static_cast<float>(object.y)};
    case ObjectKind::lootBox: return {static_cast<float>(object.x), static_cast<float>(object.y) - t::boxSink};
  }
  return {};
}

// A pool one cell high gets a height of 1.6 and a last value of 0.8 - 0.2 = 0.6.
LavaVolume lavaVolume(const WorldObject& pool) {
  const float height = static_cast<float>(pool.cellsHigh - 1) + t::lavaHeadroom;
  return {static_cast<float>(pool.cellsWide), height, height / 2 - t::lavaSink};
}

GeneratedWorld generateWorld(uint64_t seed, WorldSize size) {
  checkSize(size);
  const Terrain terrain(seed, size);
  GeneratedWorld world;
  world.size = size;
  world.blocks = sectionOf(terrain, {0, 0, size.width, size.height});
  // The features are planned a second time here, after generateCells; the same seed and size give
  // the same list, so objects and cells agree.
  world.objects = objectsOf(terrain.features(0, size.width));
  // Ground at row 40 puts the spawn at 40 + 0.5 + 0.8 = 41.3, the capsule's centre when its feet
  // are on the grass.
  world.spawn = {static_cast<float>(terrain.spawnColumn()),
                 static_cast<float>(terrain.spawnGround()) + t::halfCell + t::spawnLift};
  return world;
}

engine::BlockSection generateChunk(uint64_t seed, WorldSize size, int chunkX, int chunkY) {
  checkSize(size);
  const int x0 = chunkX * t::chunkCells, y0 = chunkY * t::chunkCells;
  if (chunkX < 0 || chunkY < 0 || x0 >= size.width || y0 >= size.height) {
    throw std::invalid_argument("chunk (" + std::to_string(chunkX) + ", " + std::to_string(chunkY) +
                                ") lies outside a world of " + sizeText(size) + " cells");
  }
  // Chunks at the right and top edges are cut to the world: in one 100 cells wide, chunk 6 starts
  // at column 96 and is 4 wide.
  const Region region{x0, y0, std::min(t::chunkCells, size.width - x0), std::min(t::chunkCells, size.height - y0)};
  return sectionOf(Terrain(seed, size), region);
}

// Digests the item names in cell order, so grass and dirt, which share a name, count as the same.
// Size, origin, material and layer are not added.
std::string cellDigest(const engine::BlockSection& section) {
  world::CellDigest digest;
  for (size_t i = 0; i < section.cells.size(); ++i) {
    const uint16_t cell = section.cells[i];
    // A value equal to the legend's size is still valid, since cell k means entry k - 1.
    if (cell > section.legend.size()) {
      // Keeps the divisions in the message from dividing by zero when a section has cells but no
      // width.
      const size_t width = static_cast<size_t>(std::max(section.width, 1));
      throw std::invalid_argument("block section cell (" + std::to_string(i % width) + ", " + std::to_string(i / width) +
                                  ") is " + std::to_string(cell) + ", past the legend's " +
                                  std::to_string(section.legend.size()) + " kinds");
    }
    digest.add(cell == 0 ? std::string_view{} : std::string_view(section.legend[cell - 1u].name));
  }
  return digest.hex();
}

}  // namespace game::worldgen
