/*
 * Merges cube renderers and the cells of block grids into one vertex and index list per chunk of
 * space, dropping the faces that opaqueNeighbour finds covered. add, remove, touch and the grid
 * calls only file things and mark chunks dirty. Drawing goes through beginPass, collectVisible and
 * refresh, and refresh rebuilds a chunk when it is dirty or stale. A rebuild collects faces by
 * look in scratch groups kept between rebuilds, then gatherGroups joins them. Chunks are found
 * through byCoord_, and a chunk's id is its position in chunks_.
 */
#include "engine/render/BlockBatches.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

constexpr int cells = Chunk::size;
// The two triangles of a face, and the same wound the other way for mirroring transforms.
constexpr std::array<uint32_t, 6> quad{0, 1, 2, 0, 2, 3};
constexpr std::array<uint32_t, 6> mirroredQuad{0, 2, 1, 0, 3, 2};

// Cells lie within this of the origin. Files keep positions far inside it; a block moved
// further (or to no number at all) is filed at the edge, off the grid, rather than overflow.
constexpr float maxCell = 1 << 30;
// View collections (one a frame per camera) that a chunk's geometry, when nothing uploaded it,
// outlives its last sight; and how often the unseen are looked for.
constexpr uint64_t releaseAfterPasses = 120;
constexpr uint64_t releaseEveryPasses = 60;

int32_t cellOf(float v) {
  // The comparison is negated so that NaN, which fails every ordered comparison, lands here too;
  // NaN then goes to the positive edge because v < 0 is false.
  if (!(std::abs(v) <= maxCell)) return v < 0 ? -static_cast<int32_t>(maxCell) : static_cast<int32_t>(maxCell);
  // floor, not a bare cast, which would round toward zero: -0.5 belongs to cell -1, not 0.
  return static_cast<int32_t>(std::floor(v));
}

bool nearWhole(float v, int32_t& out) {
  if (!(std::abs(v) <= maxCell)) return false;
  const float r = std::round(v);
  if (std::abs(v - r) > 1e-3f) return false;
  out = static_cast<int32_t>(r);
  return true;
}

// Rotations by quarter turns with unit scale: the cube still fills exactly its cell.
bool quarterTurnsOnly(const Mat4& m) {
  // Each column must hold exactly one entry of size 1 and two near 0. Minus signs pass, so
  // mirrored cubes count as well; addFaces handles their winding.
  for (int c = 0; c < 3; ++c) {
    int ones = 0;
    for (int r = 0; r < 3; ++r) {
      const float a = std::abs(m[c][r]);
      if (std::abs(a - 1) < 1e-4f) ++ones;
      else if (a > 1e-4f) return false;
    }
    if (ones != 1) return false;
  }
  return true;
}

bool sameLook(const Material& a, const Material& b) {
  return a.texture() == b.texture() && a.transparent() == b.transparent() && a.colour() == b.colour();
}

bool isOpaque(const MeshRenderer& r) { return !r.sharedMaterial()->transparent(); }

void localCell(const Chunk& chunk, const int32_t cell[3], int out[3]) {
  out[0] = cell[0] - chunk.coord.x * cells;
  out[1] = cell[1] - chunk.coord.y * cells;
  out[2] = cell[2] - chunk.coord.z * cells;
  assert(out[0] >= 0 && out[0] < cells && out[1] >= 0 && out[1] < cells && out[2] >= 0 && out[2] < cells);
}

// Exactly the identity in rotation and scale: moving the corners is all the transform does.
bool unturned(const Mat4& world) {
  // No tolerance here: addFaces copies packed corners and only shifts them, so even a slight turn
  // would be lost.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r)
      if (world[c][r] != (c == r ? 1.0f : 0.0f)) return false;
  return true;
}

bool insideChunk(const int local[3]) {
  return local[0] >= 0 && local[0] < cells && local[1] >= 0 && local[1] < cells && local[2] >= 0 && local[2] < cells;
}

}  // namespace

BlockBatches::BlockBatches() = default;
BlockBatches::~BlockBatches() = default;

BlockBatches::GridLooks* BlockBatches::looksOf(const BlockGrid& grid) const {
  for (GridLooks& g : grids_)
    if (g.grid == &grid) return &g;
  return nullptr;
}

// Types added since (placed blocks of a new look) are loaded when first asked for.
const std::shared_ptr<Material>& BlockBatches::typeMaterial(const BlockGrid& grid, CellId id) const {
  static const std::shared_ptr<Material> none;
  GridLooks* looks = looksOf(grid);
  if (!looks) return none;
  if (looks->materials.size() <= id) looks->materials.resize(grid.cells().typeCount() + 1);
  auto& slot = looks->materials[id];
  if (!slot && materials_) slot = materials_(grid.cells().type(id).material);
  return slot;
}

bool BlockBatches::opaqueCell(const BlockGrid& grid, int x, int y) const {
  const CellId id = grid.cells().at(x, y);
  if (id == air) return false;
  const auto& material = typeMaterial(grid, id);
  return material && !material->transparent();
}

void BlockBatches::gridJoined(BlockGrid& grid) {
  grids_.push_back({&grid, {}});
  grid.cells().forEachChunk([&](const CellChunk& c) {
    if (c.solidCount == 0) return;
    Chunk& chunk = chunkAt({c.coord.x, c.coord.y, 0});
    chunk.grids.push_back(&grid);
    // Blocks are centred on whole coordinates, so the box starts half a unit before the chunk's
    // first cell: for chunk 0 it begins at -0.5 on each axis. It covers the whole chunk, not just
    // its solid cells, and is one unit deep.
    const Vec3 low(float(c.coord.x * cells) - 0.5f, float(c.coord.y * cells) - 0.5f, -0.5f);
    extendBounds(chunk, {low, low + Vec3(float(cells), float(cells), 1)});
    chunk.dirty = true;
  });
}

void BlockBatches::gridLeft(BlockGrid& grid) {
  for (auto& chunk : chunks_) {
    if (std::find(chunk->grids.begin(), chunk->grids.end(), &grid) == chunk->grids.end()) continue;
    std::erase(chunk->grids, &grid);
    chunk->dirty = true;
    // The emptied chunk stays in chunks_, since removing it would shift the positions that ids and
    // byCoord_ rely on; collectVisible passes over it.
    if (chunk->members.empty() && chunk->grids.empty()) {
      chunk->grids = {};
      chunk->cellLooks = {};
      chunk->hasBounds = false;
    }
  }
  std::erase_if(grids_, [&](const GridLooks& g) { return g.grid == &grid; });
}

// The cell's chunk is rebuilt, and so are its neighbours across the chunk's edges, whose faces
// toward it may come or go.
void BlockBatches::cellChanged(BlockGrid& grid, int x, int y) {
  Chunk& chunk = chunkAt({floorDiv(x, cells), floorDiv(y, cells), 0});
  if (std::find(chunk.grids.begin(), chunk.grids.end(), &grid) == chunk.grids.end()) {
    chunk.grids.push_back(&grid);
    const Vec3 low(float(chunk.coord.x * cells) - 0.5f, float(chunk.coord.y * cells) - 0.5f, -0.5f);
    extendBounds(chunk, {low, low + Vec3(float(cells), float(cells), 1)});
  }
  chunk.dirty = true;
  const int cell[3] = {x, y, 0};
  dirtyNeighbours(chunk, cell);
}

void BlockBatches::extendBounds(Chunk& chunk, const Bounds& b) {
  chunk.bounds = chunk.hasBounds ? Bounds{glm::min(chunk.bounds.min, b.min), glm::max(chunk.bounds.max, b.max)} : b;
  chunk.hasBounds = true;
}

Chunk* BlockBatches::findChunk(const ChunkCoord& coord) const {
  auto it = byCoord_.find(coord);
  return it == byCoord_.end() ? nullptr : chunks_[it->second].get();
}

// Finds or makes the chunk at a coordinate. Chunks are held by pointer, so a Chunk& stays valid
// when chunks_ grows. min_ and max_ take in each new coordinate and bound the search in
// collectVisible.
Chunk& BlockBatches::chunkAt(const ChunkCoord& coord) {
  if (Chunk* c = findChunk(coord)) return *c;
  auto chunk = std::make_unique<Chunk>();
  chunk->id = static_cast<uint32_t>(chunks_.size());
  chunk->coord = coord;
  if (chunks_.empty()) {
    min_ = max_ = coord;
  } else {
    min_ = {std::min(min_.x, coord.x), std::min(min_.y, coord.y), std::min(min_.z, coord.z)};
    max_ = {std::max(max_.x, coord.x), std::max(max_.y, coord.y), std::max(max_.z, coord.z)};
  }
  byCoord_.emplace(coord, chunk->id);
  chunks_.push_back(std::move(chunk));
  return *chunks_.back();
}

bool BlockBatches::opaqueAt(int x, int y, int z) const {
  const Chunk* chunk = findChunk({floorDiv(x, cells), floorDiv(y, cells), floorDiv(z, cells)});
  if (!chunk) return false;
  if (z == 0)
    for (const BlockGrid* grid : chunk->grids)
      if (opaqueCell(*grid, x, y)) return true;
  const int32_t cell[3] = {x, y, z};
  int local[3];
  localCell(*chunk, cell, local);
  const uint8_t* count = chunk->opaqueCount(local);
  return count && *count > 0;
}

void BlockBatches::dirtyNeighbours(const Chunk& chunk, const int cell[3]) {
  const int origin[3] = {chunk.coord.x * cells, chunk.coord.y * cells, chunk.coord.z * cells};
  for (int axis = 0; axis < 3; ++axis) {
    const int local = cell[axis] - origin[axis];
    // Only a cell on the chunk's border touches another chunk. A cell at local x 0 and local y
    // cells - 1 marks the chunks at x - 1 and y + 1, but not the diagonal one, as it shares no
    // face with that.
    if (local != 0 && local != cells - 1) continue;
    ChunkCoord n = chunk.coord;
    int* component = axis == 0 ? &n.x : axis == 1 ? &n.y : &n.z;
    *component += local == 0 ? -1 : 1;
    if (Chunk* neighbour = findChunk(n)) neighbour->dirty = true;
  }
}

// Adds or takes away one opaque cube in its cell and marks the chunks across the border whose
// faces it may hide or bare. This is a count rather than a flag because two cubes may share a
// cell, and removing one must not uncover the faces the other hides. Does nothing off the grid.
void BlockBatches::countOpaque(MeshRenderer& renderer, Chunk& chunk, int delta) {
  RenderSlot& slot = renderer.renderSlot();
  if (!slot.onGrid) return;
  int local[3];
  localCell(chunk, slot.cell, local);
  auto& layer = chunk.opaqueLayers[static_cast<size_t>(local[2])];
  if (!layer) layer = std::make_unique<Chunk::OpaqueLayer>();
  uint8_t& count = (*layer)[static_cast<size_t>(local[1] * cells + local[0])];
  assert(delta > 0 ? count < 255 : count > 0);
  count = static_cast<uint8_t>(count + delta);
  // Remembers whether this cube is in the count, since its material may change before it is
  // removed.
  slot.opaqueCount = delta > 0;
  dirtyNeighbours(chunk, slot.cell);
}

// Files a renderer in the chunk of its cell. Its slot must be free and its mesh and material set.
void BlockBatches::add(MeshRenderer& renderer, uint64_t transformVersion) {
  RenderSlot& slot = renderer.renderSlot();
  assert(slot.state == RenderSlot::State::none && renderer.mesh() && renderer.sharedMaterial());
  const Mat4 world = renderer.transform().localToWorld();
  const Vec3 p(world[3]);
  // An off-grid renderer still gets a cell, by flooring, but only to choose its chunk: it hides
  // nothing and keeps all its faces.
  slot.onGrid = quarterTurnsOnly(world) && nearWhole(p.x, slot.cell[0]) && nearWhole(p.y, slot.cell[1]) &&
                nearWhole(p.z, slot.cell[2]);
  if (!slot.onGrid)
    for (int a = 0; a < 3; ++a) slot.cell[a] = cellOf(p[a]);
  Chunk& chunk = chunkAt({floorDiv(slot.cell[0], cells), floorDiv(slot.cell[1], cells), floorDiv(slot.cell[2], cells)});
  slot.state = RenderSlot::State::batched;
  slot.chunk = chunk.id;
  slot.index = static_cast<uint32_t>(chunk.members.size());
  slot.transformVersion = transformVersion;
  slot.opaqueCount = false;
  chunk.members.push_back(&renderer);
  if (isOpaque(renderer)) countOpaque(renderer, chunk, +1);
  const Bounds b = transformBounds(renderer.mesh()->bounds(), world);
  noteOverhang(chunk, b);
  chunk.bounds = chunk.hasBounds ? Bounds{glm::min(chunk.bounds.min, b.min), glm::max(chunk.bounds.max, b.max)} : b;
  chunk.hasBounds = true;
  chunk.dirty = true;
  ++members_;
}

// Takes a renderer out by moving the last member into its place, so the list needs no shifting:
// removing index 1 from A B C D leaves A D C, and D's slot must learn its new index.
void BlockBatches::remove(MeshRenderer& renderer) {
  RenderSlot& slot = renderer.renderSlot();
  assert(slot.state == RenderSlot::State::batched);
  Chunk& chunk = *chunks_[slot.chunk];
  assert(chunk.members[slot.index] == &renderer);
  MeshRenderer* last = chunk.members.back();
  chunk.members[slot.index] = last;
  last->renderSlot().index = slot.index;
  chunk.members.pop_back();
  // Comes before the layers are dropped below, as the count lives in them.
  if (slot.opaqueCount) countOpaque(renderer, chunk, -1);
  chunk.dirty = true;
  slot.state = RenderSlot::State::none;
  --members_;
  // A scene unloading empties its chunks: give their memory back.
  if (chunk.members.empty()) {
    chunk.members = {};
    for (auto& layer : chunk.opaqueLayers) layer.reset();
    // A grid's cells keep the chunk in view.
    if (chunk.grids.empty()) chunk.hasBounds = false;
  }
}

// Asks for a rebuild without refiling: chunk and cell stay as add set them, so a renderer that
// moved to another cell needs remove and add.
void BlockBatches::touch(MeshRenderer& renderer) {
  assert(renderer.renderSlot().state == RenderSlot::State::batched);
  chunks_[renderer.renderSlot().chunk]->dirty = true;
}

void BlockBatches::collectVisible(const Frustum& frustum, std::vector<Chunk*>& out) {
  if (chunks_.empty()) return;
  auto consider = [&](Chunk& c) {
    if ((!c.members.empty() || !c.grids.empty()) && c.hasBounds && frustum.intersects(c.bounds)) out.push_back(&c);
  };
  // The chunk coordinates in use, widened by how far members stick out of their chunks, each
  // narrowed to where the view volume crosses the occupied slab along that axis.
  const int used[2][3] = {{min_.x - overhang_, min_.y - overhang_, min_.z - overhang_},
                          {max_.x + overhang_, max_.y + overhang_, max_.z + overhang_}};
  int from[3], to[3];
  for (int axis = 0; axis < 3; ++axis) {
    from[axis] = used[0][axis];
    to[axis] = used[1][axis];
  }
  for (int axis = 0; axis < 3; ++axis) {
    Bounds slice;
    // Clips the view volume to the occupied slab along this axis; a miss ends the search with
    // nothing found. Each slice tightens all three ranges, not only the one for its own axis.
    if (!frustum.sliceBounds(axis, float(used[0][axis] * cells), float((used[1][axis] + 1) * cells), slice)) return;
    for (int a = 0; a < 3; ++a) {
      // Widened again, because a renderer is filed by its origin and a large mesh may reach into
      // view from a chunk outside it.
      from[a] = std::max(from[a], static_cast<int>(std::floor(slice.min[a] / cells)) - overhang_);
      to[a] = std::min(to[a], static_cast<int>(std::floor(slice.max[a] / cells)) + overhang_);
    }
  }
  if (from[0] > to[0] || from[1] > to[1] || from[2] > to[2]) return;
  // In double, since a block filed at the edge can make the ranges too large for an int product. A
  // range of 100 by 100 by 1 against 300 chunks would mean 10,000 lookups, so the list is walked
  // instead.
  const double candidates = double(to[0] - from[0] + 1) * double(to[1] - from[1] + 1) * double(to[2] - from[2] + 1);
  if (candidates > static_cast<double>(chunks_.size())) {
    for (auto& c : chunks_) consider(*c);
    return;
  }
  for (int z = from[2]; z <= to[2]; ++z)
    for (int y = from[1]; y <= to[1]; ++y)
      for (int x = from[0]; x <= to[0]; ++x)
        if (Chunk* c = findChunk({x, y, z})) consider(*c);
}

// Keeps the furthest that a mesh filed by add has reached out of its chunk, in whole chunks
// rounded up. A unit cube at local cell 0 sticks out by 0.5, which already counts as 1. The value
// does not shrink when a large mesh is removed.
void BlockBatches::noteOverhang(const Chunk& chunk, const Bounds& b) {
  const Vec3 origin(float(chunk.coord.x * cells), float(chunk.coord.y * cells), float(chunk.coord.z * cells));
  const Vec3 out = glm::max(origin - b.min, b.max - (origin + Vec3(float(cells))));
  const float most = std::max({out.x, out.y, out.z, 0.0f});
  overhang_ = std::max(overhang_, static_cast<int>(std::ceil(most / cells)));
}

// Looks for changes that did not mark the chunk dirty: a material edited in place, shown by its
// version, or a cell's object given another material.
bool BlockBatches::stale(const Chunk& chunk) const {
  for (const BatchGroup& g : chunk.groups)
    for (const auto& [material, version] : g.sources)
      if (material->version() != version) return true;
  // A cell's object drawn with a material of its own (the selection's grey) since the rebuild.
  std::vector<std::pair<uint32_t, const Material*>> looks;
  for (const BlockGrid* grid : chunk.grids) {
    auto more = cellLooks(chunk, *grid);
    looks.insert(looks.end(), more.begin(), more.end());
  }
  return looks != chunk.cellLooks;
}

// The cells of the chunk whose objects draw with another material than their type's, by cell
// index within the chunk. Objects made for cells are few: this walks them, not the cells.
std::vector<std::pair<uint32_t, const Material*>> BlockBatches::cellLooks(const Chunk& chunk, const BlockGrid& grid) const {
  std::vector<std::pair<uint32_t, const Material*>> looks;
  for (const auto& [key, ref] : const_cast<BlockGrid&>(grid).objects()) {
    const GameObject* o = ref.get();
    const auto* link = o ? o->getComponent<CellBlock>() : nullptr;
    if (!link || floorDiv(link->x, cells) != chunk.coord.x || floorDiv(link->y, cells) != chunk.coord.y) continue;
    const auto* renderer = o->getComponent<MeshRenderer>();
    const CellId id = grid.cells().at(link->x, link->y);
    if (!renderer || id == air || renderer->sharedMaterial() == typeMaterial(grid, id)) continue;
    // Row by row: local (3, 2) becomes 2 * cells + 3, the same order addCells walks.
    const auto index = static_cast<uint32_t>((link->y - chunk.coord.y * cells) * cells + (link->x - chunk.coord.x * cells));
    looks.emplace_back(index, renderer->sharedMaterial().get());
  }
  // addCells goes through this list in step with the cells, so it has to be in index order.
  std::sort(looks.begin(), looks.end());
  return looks;
}

// Call for a chunk about to be drawn, after beginPass: it notes the pass, which keeps the geometry
// from being dropped, and rebuilds only when needed.
void BlockBatches::refresh(Chunk& chunk) {
  chunk.seenInPass = pass_;
  if (chunk.dirty || stale(chunk)) rebuild(chunk);
}

void BlockBatches::beginPass() {
  // Looks for unseen chunks once every 60 passes. A chunk last refreshed in pass 100 stays at pass
  // 180, as 100 + 120 is not below it, and is dropped at 240.
  if (++pass_ % releaseEveryPasses != 0) return;
  for (auto& chunk : chunks_)
    if (!chunk->vertices.empty() && chunk->seenInPass + releaseAfterPasses < pass_) dropGeometry(*chunk);
}

void BlockBatches::dropGeometry(Chunk& chunk) {
  chunk.releaseGeometry();
  // Without this, refresh could take the emptied chunk as up to date and leave it empty.
  chunk.dirty = true;
}

// Most neighbours of a cube lie in its own chunk: only those across the border need the lookup.
bool BlockBatches::opaqueNeighbour(const Chunk& chunk, const int32_t cell[3], const Vec3& direction) const {
  const int step[3] = {int(direction.x), int(direction.y), int(direction.z)};
  const int local[3] = {cell[0] + step[0] - chunk.coord.x * cells, cell[1] + step[1] - chunk.coord.y * cells,
                        cell[2] + step[2] - chunk.coord.z * cells};
  if (!insideChunk(local)) return opaqueAt(cell[0] + step[0], cell[1] + step[1], cell[2] + step[2]);
  const uint8_t* count = chunk.opaqueCount(local);
  return count && *count > 0;
}

BlockBatches::GroupBuild& BlockBatches::groupFor(const std::shared_ptr<Material>& material) {
  // Members of one material come in runs: the last one asked for is the likely answer.
  if (material.get() == lastMaterial_) return scratch_[lastGroup_];
  size_t at = 0;
  while (at < scratchUsed_ && !sameLook(*scratch_[at].material, *material)) ++at;
  if (at == scratchUsed_) {
    // Groups left from earlier rebuilds are used again with their buffers; scratchUsed_ says how
    // many belong to this one.
    if (scratch_.size() == scratchUsed_) scratch_.emplace_back();
    GroupBuild& fresh = scratch_[scratchUsed_++];
    fresh.material = material;
    fresh.sources.clear();
    fresh.vertices.clear();
    fresh.indices.clear();
  }
  GroupBuild& g = scratch_[at];
  // Each material merged into the group is recorded with its version, so that stale notices when
  // one of them changes.
  if (std::none_of(g.sources.begin(), g.sources.end(), [&](auto& s) { return s.first == material; }))
    g.sources.emplace_back(material, material->version());
  lastMaterial_ = material.get();
  lastGroup_ = at;
  return g;
}

const std::vector<PackedVertex>& BlockBatches::packedCorners(const Mesh& mesh) {
  // Packs a mesh's vertices once and reuses them while the same mesh is asked for. Only the
  // address is compared, so rebuild forgets it first: the mesh could have changed in between.
  if (&mesh != packedMesh_) {
    packedMesh_ = &mesh;
    packed_.clear();
    for (const Vertex& v : mesh.vertices()) packed_.push_back(packVertex(v));
  }
  return packed_;
}

// Appends the uncovered faces of one cube. The mesh must hold its vertices face by face, four for
// each of cubeFaceCount faces, in the order that quad expects.
void BlockBatches::addFaces(const Chunk& chunk, const MeshRenderer& m, const Mat4& world, GroupBuild& g) {
  const RenderSlot& slot = m.renderSlot();
  const Mesh& mesh = *m.mesh();
  // Most blocks sit on the grid unturned: their corners are the mesh's, packed once, moved.
  const bool moveOnly = slot.onGrid && unturned(world);
  const glm::mat3 rotation(world);
  const glm::mat3 normals = moveOnly ? rotation : glm::transpose(glm::inverse(rotation));
  // A negative determinant means a mirror, which reverses the corner order seen from outside, so
  // such faces take mirroredQuad.
  const bool mirrored = glm::determinant(rotation) < 0;
  const std::vector<PackedVertex>* corners = moveOnly ? &packedCorners(mesh) : nullptr;
  for (int f = 0; f < cubeFaceCount; ++f) {
    const size_t first = static_cast<size_t>(f) * 4;
    const Vertex* v = &mesh.vertices()[first];
    // Rounding matters: a turned normal may come out as 0.9999, which the cast in opaqueNeighbour
    // would cut to 0, testing the cube's own cell.
    if (slot.onGrid && opaqueNeighbour(chunk, slot.cell, glm::round(rotation * v[0].normal))) continue;
    const auto base = static_cast<uint32_t>(g.vertices.size());
    for (int i = 0; i < 4; ++i) {
      if (corners) {
        PackedVertex p = (*corners)[first + static_cast<size_t>(i)];
        p.x += world[3].x;
        p.y += world[3].y;
        p.z += world[3].z;
        g.vertices.push_back(p);
      } else {
        g.vertices.push_back(packVertex(Vec3(world * Vec4(v[i].position, 1)), glm::normalize(normals * v[i].normal), v[i].uv, v[i].colour));
      }
    }
    for (uint32_t i : mirrored ? mirroredQuad : quad) g.indices.push_back(base + i);
    ++faces_;
  }
}

// Makes a chunk's geometry anew from its members and grid cells: correct the opaque counts,
// collect faces by look, then join the groups. The counts must come first, since face hiding reads
// them.
void BlockBatches::rebuild(Chunk& chunk) {
  ++rebuilds_;
  ++chunk.version;
  // A material may have turned transparent or opaque since its cube was counted.
  for (MeshRenderer* m : chunk.members)
    if (m->renderSlot().onGrid && m->renderSlot().opaqueCount != isOpaque(*m)) countOpaque(*m, chunk, isOpaque(*m) ? +1 : -1);

  scratchUsed_ = 0;
  lastMaterial_ = nullptr;
  packedMesh_ = nullptr;
  faces_ = 0;
  // add only grows the bounds, so they are worked out anew to shrink after removals.
  chunk.hasBounds = false;
  for (MeshRenderer* m : chunk.members) {
    const Mat4 world = m->transform().localToWorld();
    addFaces(chunk, *m, world, groupFor(m->sharedMaterial()));
    extendBounds(chunk, transformBounds(m->mesh()->bounds(), world));
  }
  chunk.cellLooks.clear();
  for (BlockGrid* grid : chunk.grids) addCells(chunk, *grid);
  std::sort(chunk.cellLooks.begin(), chunk.cellLooks.end());
  chunk.faceCount = faces_;
  gatherGroups(chunk);
  chunk.dirty = false;
}

// A grid's cells in the chunk, each drawn with its object's material when one was made for it.
void BlockBatches::addCells(Chunk& chunk, BlockGrid& grid) {
  const CellChunk* cellChunk = grid.cells().chunk({chunk.coord.x, chunk.coord.y});
  if (!cellChunk || cellChunk->solidCount == 0) return;
  const auto looks = cellLooks(chunk, grid);
  chunk.cellLooks.insert(chunk.cellLooks.end(), looks.begin(), looks.end());
  const Vec3 low(float(chunk.coord.x * cells) - 0.5f, float(chunk.coord.y * cells) - 0.5f, -0.5f);
  extendBounds(chunk, {low, low + Vec3(float(cells), float(cells), 1)});
  size_t nextLook = 0;
  for (uint32_t index = 0; index < static_cast<uint32_t>(cells * cells); ++index) {
    const CellId id = cellChunk->cells[index];
    if (id == air) continue;
    std::shared_ptr<Material> material = typeMaterial(grid, id);
    while (nextLook < looks.size() && looks[nextLook].first < index) ++nextLook;
    // An object with its own material takes the place of the type's; one with no material leaves
    // the cell undrawn by the check below.
    if (nextLook < looks.size() && looks[nextLook].first == index) {
      const GameObject* o = grid.madeObjectAt(chunk.coord.x * cells + int(index % cells), chunk.coord.y * cells + int(index / cells));
      material = o->getComponent<MeshRenderer>()->sharedMaterial();
    }
    if (!material) continue;
    const int32_t cell[3] = {chunk.coord.x * cells + int32_t(index % cells), chunk.coord.y * cells + int32_t(index / cells), 0};
    addCellFaces(chunk, grid, cell, groupFor(material));
  }
}

// Like addFaces for a plain cell: the built-in cube, only moved, so normals and winding need no
// work. z is left alone because grid cells lie at 0.
void BlockBatches::addCellFaces(const Chunk& chunk, const BlockGrid& grid, const int32_t cell[3], GroupBuild& g) {
  const Mesh& mesh = *builtinMesh("cube");
  const std::vector<PackedVertex>& corners = packedCorners(mesh);
  for (int f = 0; f < cubeFaceCount; ++f) {
    const size_t first = static_cast<size_t>(f) * 4;
    const Vec3 normal = mesh.vertices()[first].normal;
    if (normal.z > 0.5f && !grid.drawBackFaces) continue;
    if (opaqueNeighbour(chunk, cell, normal)) continue;
    const auto base = static_cast<uint32_t>(g.vertices.size());
    for (size_t i = 0; i < 4; ++i) {
      PackedVertex p = corners[first + i];
      p.x += float(cell[0]);
      p.y += float(cell[1]);
      g.vertices.push_back(p);
    }
    for (uint32_t i : quad) g.indices.push_back(base + i);
    ++faces_;
  }
}

void BlockBatches::gatherGroups(Chunk& chunk) {
  chunk.groups.clear();
  chunk.vertices.clear();
  chunk.indices.clear();
  // A face is four vertices and six indices, so 10 faces need 40 and 60, and the lists do not
  // reallocate while filling.
  chunk.vertices.reserve(faces_ * 4);
  chunk.indices.reserve(faces_ * 6);
  for (size_t at = 0; at < scratchUsed_; ++at) {
    GroupBuild& g = scratch_[at];
    const auto base = static_cast<uint32_t>(chunk.vertices.size());
    BatchGroup group;
    group.material = std::move(g.material);
    group.sources = std::move(g.sources);
    group.firstIndex = static_cast<uint32_t>(chunk.indices.size());
    group.indexCount = static_cast<uint32_t>(g.indices.size());
    chunk.vertices.insert(chunk.vertices.end(), g.vertices.begin(), g.vertices.end());
    // Indices were counted from the group's own first vertex: after a group with 8 vertices, index
    // 3 of the next becomes 11.
    for (uint32_t i : g.indices) chunk.indices.push_back(base + i);
    if (group.indexCount > 0) chunk.groups.push_back(std::move(group));
    g.sources = {};
  }
  lastMaterial_ = nullptr;
}

size_t BlockBatches::faceCount() const {
  size_t faces = 0;
  for (const auto& c : chunks_) faces += c->faceCount;
  return faces;
}

// An estimate: each entry of the hash map is charged its key, id and two pointers of overhead.
// Vertices and indices are not included.
size_t BlockBatches::bookkeepingBytes() const {
  size_t bytes = chunks_.capacity() * sizeof(void*) + byCoord_.bucket_count() * sizeof(void*) +
                 byCoord_.size() * (sizeof(ChunkCoord) + sizeof(uint32_t) + 2 * sizeof(void*));
  for (const auto& c : chunks_) {
    bytes += sizeof(Chunk) + c->members.capacity() * sizeof(MeshRenderer*);
    for (const auto& layer : c->opaqueLayers) bytes += layer ? sizeof(Chunk::OpaqueLayer) : 0;
    for (const BatchGroup& g : c->groups) bytes += sizeof(BatchGroup) + g.sources.capacity() * sizeof(g.sources[0]);
  }
  return bytes;
}

}  // namespace engine
