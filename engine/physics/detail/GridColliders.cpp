#include "engine/physics/detail/GridColliders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Ray.h"
#include "engine/physics/detail/BroadphaseOnly.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/Shapes.h"

namespace engine::detail {

namespace {

constexpr int chunkCells = CellChunk::size;
// Rays that start this close to a cell count as starting in it, as for colliders.
constexpr float cellSlack = 1e-4f;
// Bullet finishes its top-down tree builds bottom-up below this many leaves.
constexpr int treeBottomUpBelow = 4;
constexpr size_t rebuildTreesAfter = 32;
// How far from a mover's bounds chunks are built: more than anything moves in one step.
constexpr float buildReach = 4;
// Steps (50 a second) a chunk's compound stays after the last mover left its reach, and how often
// the far ones are looked for: a mover that turns back finds its colliders still there.
constexpr uint64_t releaseAfterSteps = 250;
constexpr uint64_t releaseEverySteps = 50;

int64_t chunkKeyOf(CellChunkCoord c) { return (static_cast<int64_t>(c.x) << 32) ^ static_cast<uint32_t>(c.y); }

// The chunk's solid cells as few rectangles: each grows along its row, then up while the rows
// above are solid and free across its width.
struct Rect {
  int x, y, width, height;
};
std::vector<Rect> solidRects(const CellChunk& chunk) {
  std::array<bool, chunkCells * chunkCells> taken{};
  auto open = [&](int x, int y) { return chunk.at(x, y) != air && !taken[static_cast<size_t>(y * chunkCells + x)]; };
  std::vector<Rect> rects;
  for (int y = 0; y < chunkCells; ++y)
    for (int x = 0; x < chunkCells; ++x) {
      if (!open(x, y)) continue;
      int width = 1;
      while (x + width < chunkCells && open(x + width, y)) ++width;
      int height = 1;
      auto rowOpen = [&](int row) {
        for (int i = 0; i < width; ++i)
          if (!open(x + i, row)) return false;
        return true;
      };
      while (y + height < chunkCells && rowOpen(y + height)) ++height;
      for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) taken[static_cast<size_t>((y + j) * chunkCells + x + i)] = true;
      rects.push_back({x, y, width, height});
    }
  return rects;
}

bool containsPoint(int x, int y, const Vec3& p) {
  const float reach = 0.5f + cellSlack;
  return std::abs(p.x - float(x)) <= reach && std::abs(p.y - float(y)) <= reach && std::abs(p.z) <= reach;
}

// The cell a point on the ray lies in along one axis, leaning the way the ray goes when the
// point is on a face between two cells.
int cellAlong(float p, float d) {
  const float shifted = p + 0.5f;
  return d < 0 ? static_cast<int>(std::ceil(shifted)) - 1 : static_cast<int>(std::floor(shifted));
}

}  // namespace

GridColliders::GridColliders(btCollisionWorld& world, int group, int mask) : world_(world), group_(group), mask_(mask) {}

GridColliders::~GridColliders() {
  for (auto& g : grids_)
    for (auto& [key, chunk] : g->chunks) drop(*chunk);
}

GridColliders::GridChunks* GridColliders::find(const BlockGrid& grid) {
  for (auto& g : grids_)
    if (g->grid == &grid) return g.get();
  return nullptr;
}

void GridColliders::gridJoined(BlockGrid& grid) {
  auto g = std::make_unique<GridChunks>();
  g->grid = &grid;
  grids_.push_back(std::move(g));
}

void GridColliders::gridLeft(BlockGrid& grid) {
  GridChunks* g = find(grid);
  if (!g) return;
  for (auto& [key, chunk] : g->chunks) drop(*chunk);
  std::erase_if(grids_, [&](const auto& p) { return p.get() == g; });
}

// Only a chunk already built needs building again; the others are built when needed.
void GridColliders::cellChanged(BlockGrid& grid, int x, int y) {
  GridChunks* g = find(grid);
  const CellChunkCoord coord{floorDiv(x, chunkCells), floorDiv(y, chunkCells)};
  if (g && g->chunks.count(chunkKeyOf(coord))) g->dirty.push_back(coord);
}

void GridColliders::buildNear(const Vec3& low, const Vec3& high) {
  if (!(low.z - buildReach <= 0.5f && high.z + buildReach >= -0.5f)) return;
  auto chunkOf = [](float v) { return floorDiv(static_cast<int>(std::floor(std::clamp(v, -1e9f, 1e9f) + 0.5f)), chunkCells); };
  const int x0 = chunkOf(low.x - buildReach), x1 = chunkOf(high.x + buildReach);
  const int y0 = chunkOf(low.y - buildReach), y1 = chunkOf(high.y + buildReach);
  for (auto& g : grids_)
    for (int cy = y0; cy <= y1; ++cy)
      for (int cx = x0; cx <= x1; ++cx) {
        const CellChunkCoord coord{cx, cy};
        const int64_t key = chunkKeyOf(coord);
        g->lastNear[key] = step_;
        if (g->chunks.count(key)) continue;
        const CellChunk* cells = g->grid->cells().chunk(coord);
        if (cells && cells->solidCount > 0) build(*g, coord);
      }
}

void GridColliders::releaseFar() {
  if (++step_ % releaseEverySteps != 0) return;
  for (auto& g : grids_)
    for (auto it = g->lastNear.begin(); it != g->lastNear.end();) {
      if (it->second + releaseAfterSteps >= step_) {
        ++it;
        continue;
      }
      if (auto chunk = g->chunks.find(it->first); chunk != g->chunks.end()) {
        drop(*chunk->second);
        g->chunks.erase(chunk);
      }
      it = g->lastNear.erase(it);
    }
}

void GridColliders::drop(PhysicsObject& chunk) {
  if (chunk.inWorld) leaveBroadphaseOnly(world_, *chunk.object);
  chunk.inWorld = false;
}

btBoxShape& GridColliders::boxShape(int width, int height) {
  auto& slot = boxes_[{width, height}];
  if (!slot) {
    const ColliderShape box{ColliderShape::Kind::box, Vec3(0.5f * float(width), 0.5f * float(height), 0.5f)};
    slot.reset(static_cast<btBoxShape*>(makeShape(box).release()));
  }
  return *slot;
}

// A chunk's compound made anew from its cells; one with no solid cell leaves the world.
void GridColliders::build(GridChunks& g, CellChunkCoord coord) {
  const CellChunk* cells = g.grid->cells().chunk(coord);
  auto& slot = g.chunks[chunkKeyOf(coord)];
  if (slot) drop(*slot);
  if (!cells || cells->solidCount == 0) {
    g.chunks.erase(chunkKeyOf(coord));
    return;
  }
  slot = std::make_unique<PhysicsObject>();
  PhysicsObject& chunk = *slot;
  chunk.kind = PhysicsObject::Kind::cells;
  chunk.key = {coord.x, coord.y, 0};
  const std::vector<Rect> rects = solidRects(*cells);
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(rects.size()));
  for (const Rect& r : rects) {
    const btVector3 centre(float(r.x) + 0.5f * float(r.width - 1), float(r.y) + 0.5f * float(r.height - 1), 0);
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), centre), &boxShape(r.width, r.height));
  }
  if (rects.size() >= rebuildTreesAfter) compound->getDynamicAabbTree()->optimizeTopDown(treeBottomUpBelow);
  chunk.shape = std::move(compound);
  chunk.object = std::make_unique<btCollisionObject>();
  chunk.object->setCollisionShape(chunk.shape.get());
  chunk.object->setWorldTransform(
      btTransform(btQuaternion::getIdentity(), btVector3(float(coord.x * chunkCells), float(coord.y * chunkCells), 0)));
  chunk.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  chunk.object->setActivationState(ISLAND_SLEEPING);
  chunk.object->setUserPointer(&chunk);
  enterBroadphaseOnly(world_, *chunk.object, group_, mask_);
  chunk.inWorld = true;
  ++joinedSinceBalance_;
}

void GridColliders::flush() {
  size_t built = 0;
  for (auto& g : grids_) {
    if (g->dirty.empty()) continue;
    std::vector<CellChunkCoord> dirty;
    dirty.swap(g->dirty);
    std::sort(dirty.begin(), dirty.end(), [](auto a, auto b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    dirty.erase(std::unique(dirty.begin(), dirty.end()), dirty.end());
    // A chunk released since its cells changed stays released: it is built when a mover nears.
    std::erase_if(dirty, [&](CellChunkCoord c) { return !g->chunks.count(chunkKeyOf(c)); });
    for (CellChunkCoord c : dirty) build(*g, c);
    built += dirty.size();
  }
  // Many chunks arriving at once (a scene loads) leave the broadphase tree lopsided.
  if (built > 0 && joinedSinceBalance_ >= std::max<size_t>(rebuildTreesAfter, chunkCount() / 8)) {
    if (auto* tree = dynamic_cast<btDbvtBroadphase*>(world_.getBroadphase()))
      for (btDbvt& set : tree->m_sets) set.optimizeTopDown(treeBottomUpBelow);
    joinedSinceBalance_ = 0;
  }
}

size_t GridColliders::chunkCount() const {
  size_t n = 0;
  for (const auto& g : grids_) n += g->chunks.size();
  return n;
}

std::vector<Bounds> GridColliders::boxes() {
  flush();
  for (auto& g : grids_) {
    std::vector<CellChunkCoord> all;
    g->grid->cells().forEachChunk([&](const CellChunk& c) {
      if (c.solidCount > 0 && !g->chunks.count(chunkKeyOf(c.coord))) all.push_back(c.coord);
    });
    for (CellChunkCoord c : all) build(*g, c);
  }
  std::vector<Bounds> out;
  for (const auto& g : grids_)
    for (const auto& [key, chunk] : g->chunks) {
      const auto& compound = static_cast<const btCompoundShape&>(*chunk->shape);
      for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        btVector3 low, high;
        compound.getChildShape(i)->getAabb(chunk->object->getWorldTransform() * compound.getChildTransform(i), low, high);
        out.push_back({toVec3(low), toVec3(high)});
      }
    }
  return out;
}

std::optional<CellHit> GridColliders::raycast(const Vec3& origin, const Vec3& direction, float length,
                                              uint32_t layerMask) const {
  std::optional<CellHit> best;
  for (const auto& g : grids_) {
    const float within = best ? best->distance : length;
    if (auto hit = raycast(*g->grid, origin, direction, within, layerMask)) best = hit;
  }
  return best;
}

// Cell by cell along the ray (a 2D walk through the slab of cells at z = 0), from where it
// enters the slab and the grid's chunks to where it leaves them.
std::optional<CellHit> GridColliders::raycast(BlockGrid& grid, const Vec3& o, const Vec3& d, float length,
                                              uint32_t layerMask) const {
  const CellGrid& cells = grid.cells();
  CellChunkCoord lo, hi;
  if (!cells.chunkRange(lo, hi)) return std::nullopt;
  const float boxMin[3] = {float(lo.x * chunkCells) - 0.5f, float(lo.y * chunkCells) - 0.5f, -0.5f};
  const float boxMax[3] = {float((hi.x + 1) * chunkCells) - 0.5f, float((hi.y + 1) * chunkCells) - 0.5f, 0.5f};
  float enter = 0, leave = length;
  Vec3 enterNormal(0, 0, 0);
  for (int a = 0; a < 3; ++a) {
    if (d[a] == 0) {
      if (o[a] < boxMin[a] || o[a] > boxMax[a]) return std::nullopt;
      continue;
    }
    float t0 = (boxMin[a] - o[a]) / d[a], t1 = (boxMax[a] - o[a]) / d[a];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      enterNormal = Vec3(0);
      enterNormal[a] = d[a] > 0 ? -1.0f : 1.0f;
    }
    leave = std::min(leave, t1);
  }
  if (enter > leave) return std::nullopt;
  const Vec3 start = o + d * enter;
  int x = cellAlong(start.x, d.x), y = cellAlong(start.y, d.y);
  const int stepX = d.x > 0 ? 1 : -1, stepY = d.y > 0 ? 1 : -1;
  const float inf = std::numeric_limits<float>::infinity();
  float nextX = d.x == 0 ? inf : (float(x) + 0.5f * float(stepX) - o.x) / d.x;
  float nextY = d.y == 0 ? inf : (float(y) + 0.5f * float(stepY) - o.y) / d.y;
  const float deltaX = d.x == 0 ? inf : 1 / std::abs(d.x), deltaY = d.y == 0 ? inf : 1 / std::abs(d.y);
  float at = enter;
  Vec3 normal = enterNormal;
  while (at <= leave) {
    const CellId id = cells.at(x, y);
    if (id != air && (layerMask & layerBit(cells.type(id).layer)) != 0 && !containsPoint(x, y, o))
      return CellHit{&grid, x, y, at, normal};
    if (nextX < nextY) {
      at = nextX;
      x += stepX;
      nextX += deltaX;
      normal = Vec3(float(-stepX), 0, 0);
    } else {
      at = nextY;
      y += stepY;
      nextY += deltaY;
      normal = Vec3(0, float(-stepY), 0);
    }
  }
  return std::nullopt;
}

}  // namespace engine::detail
