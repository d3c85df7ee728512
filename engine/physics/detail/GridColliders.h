#pragma once
// The colliders of block grids: per grid chunk, one static compound of boxes, each box a
// rectangle of solid cells merged, for bodies and the character to collide with. A chunk gets
// its compound when something that moves comes near it: a world of millions of cells holds
// compounds only where the character and the pick-ups have been, and loads without building
// any. Rays do not use them: they walk the grid's cells, each cell a unit box (private to the
// physics module).
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/cells/Cells.h"
#include "engine/physics/detail/PhysicsObject.h"

namespace engine::detail {

struct CellHit {
  BlockGrid* grid = nullptr;
  int x = 0, y = 0;
  float distance = 0;
  Vec3 normal{0, 0, 0};
};

class GridColliders : public CellListener {
 public:
  GridColliders(btCollisionWorld& world, int group, int mask);
  ~GridColliders() override;
  GridColliders(const GridColliders&) = delete;
  GridColliders& operator=(const GridColliders&) = delete;

  void gridJoined(BlockGrid& grid) override;
  void gridLeft(BlockGrid& grid) override;
  void cellChanged(BlockGrid& grid, int x, int y) override;

  // Rebuilds the built chunks whose cells changed; steps and sweeps call it first.
  void flush();
  // Builds the chunks within reach of the box (world bounds): a mover's, before it moves.
  void buildNear(const Vec3& low, const Vec3& high);
  // Once per step, after the movers' buildNear: drops the compounds no mover has come near for a
  // while, so a walk across a large world keeps only the colliders around its movers.
  void releaseFar();
  // The nearest solid cell on the layers of the mask that the ray (unit direction) enters
  // within `length`, skipping cells that hold the origin.
  std::optional<CellHit> raycast(const Vec3& origin, const Vec3& direction, float length, uint32_t layerMask) const;
  size_t chunkCount() const;
  // Every box of every chunk, in world bounds, each chunk built first: for tests and benchmarks.
  std::vector<Bounds> boxes();

 private:
  struct GridChunks {
    BlockGrid* grid = nullptr;
    std::unordered_map<int64_t, std::unique_ptr<PhysicsObject>> chunks;
    std::unordered_map<int64_t, uint64_t> lastNear;  // the step a mover last came near each chunk
    std::vector<CellChunkCoord> dirty;
  };
  GridChunks* find(const BlockGrid& grid);
  void build(GridChunks& g, CellChunkCoord coord);
  void drop(PhysicsObject& chunk);
  btBoxShape& boxShape(int width, int height);
  std::optional<CellHit> raycast(BlockGrid& grid, const Vec3& origin, const Vec3& direction, float length,
                                 uint32_t layerMask) const;

  btCollisionWorld& world_;
  int group_, mask_;
  std::vector<std::unique_ptr<GridChunks>> grids_;
  // Boxes of one size in cells share one shape.
  std::map<std::pair<int, int>, std::unique_ptr<btBoxShape>> boxes_;
  size_t joinedSinceBalance_ = 0;
  uint64_t step_ = 0;
};

}  // namespace engine::detail
