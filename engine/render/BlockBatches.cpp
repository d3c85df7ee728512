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

int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

bool nearWhole(float v, int32_t& out) {
  const float r = std::round(v);
  if (std::abs(v - r) > 1e-3f) return false;
  out = static_cast<int32_t>(r);
  return true;
}

// Rotations by quarter turns with unit scale: the cube still fills exactly its cell.
bool quarterTurnsOnly(const Mat4& m) {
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

size_t cellIndex(const Chunk& chunk, const int32_t cell[3]) {
  const int x = cell[0] - chunk.coord.x * cells, y = cell[1] - chunk.coord.y * cells, z = cell[2] - chunk.coord.z * cells;
  assert(x >= 0 && x < cells && y >= 0 && y < cells && z >= 0 && z < cells);
  return static_cast<size_t>((z * cells + y) * cells + x);
}

// Geometry of one group while a chunk is being rebuilt.
struct GroupBuild {
  BatchGroup group;
  std::vector<PackedVertex> vertices;
  std::vector<uint32_t> indices;
};

GroupBuild& groupFor(std::vector<GroupBuild>& groups, const std::shared_ptr<Material>& material) {
  auto it = std::find_if(groups.begin(), groups.end(), [&](const GroupBuild& g) { return sameLook(*g.group.material, *material); });
  if (it == groups.end()) {
    groups.emplace_back();
    groups.back().group.material = material;
    it = groups.end() - 1;
  }
  auto& sources = it->group.sources;
  if (std::none_of(sources.begin(), sources.end(), [&](auto& s) { return s.first == material; }))
    sources.emplace_back(material, material->version());
  return *it;
}

}  // namespace

BlockBatches::BlockBatches() = default;
BlockBatches::~BlockBatches() = default;

Chunk* BlockBatches::findChunk(const ChunkCoord& coord) const {
  auto it = byCoord_.find(coord);
  return it == byCoord_.end() ? nullptr : chunks_[it->second].get();
}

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
  if (!chunk || chunk->opaqueCells.empty()) return false;
  const int32_t cell[3] = {x, y, z};
  return chunk->opaqueCells[cellIndex(*chunk, cell)] > 0;
}

void BlockBatches::dirtyNeighbours(const Chunk& chunk, const int cell[3]) {
  const int origin[3] = {chunk.coord.x * cells, chunk.coord.y * cells, chunk.coord.z * cells};
  for (int axis = 0; axis < 3; ++axis) {
    const int local = cell[axis] - origin[axis];
    if (local != 0 && local != cells - 1) continue;
    ChunkCoord n = chunk.coord;
    int* component = axis == 0 ? &n.x : axis == 1 ? &n.y : &n.z;
    *component += local == 0 ? -1 : 1;
    if (Chunk* neighbour = findChunk(n)) neighbour->dirty = true;
  }
}

void BlockBatches::countOpaque(MeshRenderer& renderer, Chunk& chunk, int delta) {
  RenderSlot& slot = renderer.renderSlot();
  if (!slot.onGrid) return;
  if (chunk.opaqueCells.empty()) chunk.opaqueCells.assign(static_cast<size_t>(cells * cells * cells), 0);
  uint8_t& count = chunk.opaqueCells[cellIndex(chunk, slot.cell)];
  assert(delta > 0 ? count < 255 : count > 0);
  count = static_cast<uint8_t>(count + delta);
  slot.opaqueCount = delta > 0;
  dirtyNeighbours(chunk, slot.cell);
}

void BlockBatches::add(MeshRenderer& renderer, uint64_t transformVersion) {
  RenderSlot& slot = renderer.renderSlot();
  assert(slot.state == RenderSlot::State::none && renderer.mesh() && renderer.sharedMaterial());
  const Mat4 world = renderer.transform().localToWorld();
  const Vec3 p(world[3]);
  slot.onGrid = quarterTurnsOnly(world) && nearWhole(p.x, slot.cell[0]) && nearWhole(p.y, slot.cell[1]) &&
                nearWhole(p.z, slot.cell[2]);
  if (!slot.onGrid)
    for (int a = 0; a < 3; ++a) slot.cell[a] = static_cast<int32_t>(std::floor(p[a]));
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

void BlockBatches::remove(MeshRenderer& renderer) {
  RenderSlot& slot = renderer.renderSlot();
  assert(slot.state == RenderSlot::State::batched);
  Chunk& chunk = *chunks_[slot.chunk];
  assert(chunk.members[slot.index] == &renderer);
  MeshRenderer* last = chunk.members.back();
  chunk.members[slot.index] = last;
  last->renderSlot().index = slot.index;
  chunk.members.pop_back();
  if (slot.opaqueCount) countOpaque(renderer, chunk, -1);
  chunk.dirty = true;
  slot.state = RenderSlot::State::none;
  --members_;
  // A scene unloading empties its chunks: give their memory back.
  if (chunk.members.empty()) {
    chunk.members = {};
    chunk.opaqueCells = {};
    chunk.hasBounds = false;
  }
}

void BlockBatches::touch(MeshRenderer& renderer) {
  assert(renderer.renderSlot().state == RenderSlot::State::batched);
  chunks_[renderer.renderSlot().chunk]->dirty = true;
}

void BlockBatches::collectVisible(const Frustum& frustum, std::vector<Chunk*>& out) {
  if (chunks_.empty()) return;
  auto consider = [&](Chunk& c) {
    if (!c.members.empty() && c.hasBounds && frustum.intersects(c.bounds)) out.push_back(&c);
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
    if (!frustum.sliceBounds(axis, float(used[0][axis] * cells), float((used[1][axis] + 1) * cells), slice)) return;
    for (int a = 0; a < 3; ++a) {
      from[a] = std::max(from[a], static_cast<int>(std::floor(slice.min[a] / cells)) - overhang_);
      to[a] = std::min(to[a], static_cast<int>(std::floor(slice.max[a] / cells)) + overhang_);
    }
  }
  if (from[0] > to[0] || from[1] > to[1] || from[2] > to[2]) return;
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

void BlockBatches::noteOverhang(const Chunk& chunk, const Bounds& b) {
  const Vec3 origin(float(chunk.coord.x * cells), float(chunk.coord.y * cells), float(chunk.coord.z * cells));
  const Vec3 out = glm::max(origin - b.min, b.max - (origin + Vec3(float(cells))));
  const float most = std::max({out.x, out.y, out.z, 0.0f});
  overhang_ = std::max(overhang_, static_cast<int>(std::ceil(most / cells)));
}

bool BlockBatches::stale(const Chunk& chunk) const {
  for (const BatchGroup& g : chunk.groups)
    for (const auto& [material, version] : g.sources)
      if (material->version() != version) return true;
  return false;
}

void BlockBatches::refresh(Chunk& chunk) {
  if (chunk.dirty || stale(chunk)) rebuild(chunk);
}

void BlockBatches::dropGeometry(Chunk& chunk) {
  chunk.vertices = {};
  chunk.indices = {};
  chunk.dirty = true;
}

void BlockBatches::rebuild(Chunk& chunk) {
  ++rebuilds_;
  ++chunk.version;
  // A material may have turned transparent or opaque since its cube was counted.
  for (MeshRenderer* m : chunk.members)
    if (m->renderSlot().onGrid && m->renderSlot().opaqueCount != isOpaque(*m)) countOpaque(*m, chunk, isOpaque(*m) ? +1 : -1);

  std::vector<GroupBuild> groups;
  chunk.hasBounds = false;
  chunk.faceCount = 0;
  for (MeshRenderer* m : chunk.members) {
    const RenderSlot& slot = m->renderSlot();
    GroupBuild& g = groupFor(groups, m->sharedMaterial());
    const Mat4 world = m->transform().localToWorld();
    const glm::mat3 rotation(world);
    const glm::mat3 normals = glm::transpose(glm::inverse(rotation));
    const bool mirrored = glm::determinant(rotation) < 0;
    const Mesh& mesh = *m->mesh();
    for (int f = 0; f < cubeFaceCount; ++f) {
      const Vertex* v = &mesh.vertices()[static_cast<size_t>(f) * 4];
      if (slot.onGrid) {
        const Vec3 n = glm::round(rotation * v[0].normal);
        if (opaqueAt(slot.cell[0] + int(n.x), slot.cell[1] + int(n.y), slot.cell[2] + int(n.z))) continue;
      }
      const auto base = static_cast<uint32_t>(g.vertices.size());
      for (int i = 0; i < 4; ++i)
        g.vertices.push_back(packVertex(Vec3(world * Vec4(v[i].position, 1)), glm::normalize(normals * v[i].normal), v[i].uv, v[i].colour));
      for (uint32_t i : mirrored ? mirroredQuad : quad) g.indices.push_back(base + i);
      ++chunk.faceCount;
    }
    const Bounds b = transformBounds(mesh.bounds(), world);
    chunk.bounds = chunk.hasBounds ? Bounds{glm::min(chunk.bounds.min, b.min), glm::max(chunk.bounds.max, b.max)} : b;
    chunk.hasBounds = true;
  }

  chunk.groups.clear();
  chunk.vertices.clear();
  chunk.indices.clear();
  for (GroupBuild& g : groups) {
    const auto base = static_cast<uint32_t>(chunk.vertices.size());
    g.group.firstIndex = static_cast<uint32_t>(chunk.indices.size());
    g.group.indexCount = static_cast<uint32_t>(g.indices.size());
    chunk.vertices.insert(chunk.vertices.end(), g.vertices.begin(), g.vertices.end());
    for (uint32_t i : g.indices) chunk.indices.push_back(base + i);
    if (g.group.indexCount > 0) chunk.groups.push_back(std::move(g.group));
  }
  chunk.dirty = false;
}

size_t BlockBatches::bookkeepingBytes() const {
  size_t bytes = chunks_.capacity() * sizeof(void*) + byCoord_.bucket_count() * sizeof(void*) +
                 byCoord_.size() * (sizeof(ChunkCoord) + sizeof(uint32_t) + 2 * sizeof(void*));
  for (const auto& c : chunks_) {
    bytes += sizeof(Chunk) + c->members.capacity() * sizeof(MeshRenderer*) + c->opaqueCells.capacity();
    for (const BatchGroup& g : c->groups) bytes += sizeof(BatchGroup) + g.sources.capacity() * sizeof(g.sources[0]);
  }
  return bytes;
}

}  // namespace engine
