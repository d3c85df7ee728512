#pragma once
// Static cube renderers baked into chunk meshes, one draw per chunk and look, with the faces
// between opaque neighbouring cubes left out.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/cells/Cells.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/PackedVertex.h"

namespace engine {

class MeshRenderer;

struct ChunkCoord {
  int x = 0, y = 0, z = 0;
  bool operator==(const ChunkCoord&) const = default;
};
struct ChunkCoordHash {
  size_t operator()(const ChunkCoord& c) const {
    return static_cast<size_t>((static_cast<uint64_t>(static_cast<uint32_t>(c.x)) * 73856093u) ^
                               (static_cast<uint64_t>(static_cast<uint32_t>(c.y)) * 19349663u) ^
                               (static_cast<uint64_t>(static_cast<uint32_t>(c.z)) * 83492791u));
  }
};

// The faces of a chunk's members that look alike (same colour, texture and transparency): one draw.
struct BatchGroup {
  std::shared_ptr<Material> material;  // a material with that look
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  // Every material baked into the group and its version then: a change means a rebuild.
  std::vector<std::pair<std::shared_ptr<Material>, uint64_t>> sources;
};

struct Chunk {
  static constexpr int size = 16;  // cells per side

  uint32_t id = 0;
  ChunkCoord coord;
  std::vector<MeshRenderer*> members;
  // Block grids with cells in this chunk (a scene being replaced and its successor may overlap).
  std::vector<BlockGrid*> grids;
  // Cells drawn with their object's material rather than their type's, as of the last rebuild.
  std::vector<std::pair<uint32_t, const Material*>> cellLooks;
  // Opaque cubes per cell, one layer of cells per z: a side-on world fills one or two layers of a
  // chunk, so a layer is made only when its first opaque cube arrives.
  using OpaqueLayer = std::array<uint8_t, size * size>;
  std::array<std::unique_ptr<OpaqueLayer>, size> opaqueLayers;
  // The count of the cell at chunk-local coordinates, or null when its layer has none yet.
  const uint8_t* opaqueCount(const int local[3]) const {
    const auto& layer = opaqueLayers[static_cast<size_t>(local[2])];
    return layer ? &(*layer)[static_cast<size_t>(local[1] * size + local[0])] : nullptr;
  }
  Bounds bounds;
  bool hasBounds = false;
  bool dirty = true;  // groups and geometry out of date
  uint64_t version = 0;  // bumped by every rebuild
  size_t faceCount = 0;
  std::vector<BatchGroup> groups;
  uint64_t seenInPass = 0;  // the last view collection that refreshed it
  // Filled by a rebuild, emptied by the renderer once uploaded (or, when nothing uploads it,
  // once the chunk has been out of view a while).
  std::vector<PackedVertex> vertices;
  std::vector<uint32_t> indices;
  // Frees the geometry's memory (assigning {} would keep its capacity).
  void releaseGeometry() {
    std::vector<PackedVertex>().swap(vertices);
    std::vector<uint32_t>().swap(indices);
  }
};

class BlockBatches : public CellListener {
 public:
  // The material of a resource path, for the cells of block grids.
  using MaterialSource = std::function<std::shared_ptr<Material>(const std::string& path)>;

  BlockBatches();
  ~BlockBatches() override;
  BlockBatches(const BlockBatches&) = delete;
  BlockBatches& operator=(const BlockBatches&) = delete;

  // The renderer must be a unit cube with a material, not batched yet, at its current transform.
  void add(MeshRenderer& renderer, uint64_t transformVersion);
  void remove(MeshRenderer& renderer);
  // Its chunk is rebuilt before it is drawn next.
  void touch(MeshRenderer& renderer);

  // Block grids: their cells are baked into the chunks beside the renderers.
  void setMaterialSource(MaterialSource source) { materials_ = std::move(source); }
  void gridJoined(BlockGrid& grid) override;
  void gridLeft(BlockGrid& grid) override;
  void cellChanged(BlockGrid& grid, int x, int y) override;

  // Chunks with members whose bounds meet the frustum, in no particular order. Only chunks near
  // the part of the view volume that crosses the occupied chunks are looked at.
  void collectVisible(const Frustum& frustum, std::vector<Chunk*>& out);
  // Brings groups and geometry up to date when members or their materials changed.
  void refresh(Chunk& chunk);
  // Starts a collection of what a view sees; now and then drops the geometry still held by
  // chunks no view has seen for a while, so a walk across a large world keeps only what is near.
  void beginPass();
  // Forgets the geometry so that the next refresh makes it again (the renderer evicted it).
  void dropGeometry(Chunk& chunk);

  Chunk& chunk(uint32_t id) { return *chunks_[id]; }
  size_t chunkCount() const { return chunks_.size(); }
  size_t memberCount() const { return members_; }
  uint64_t rebuildCount() const { return rebuilds_; }
  // Bytes of bookkeeping (chunks, cell counts, lookup), geometry excluded.
  size_t bookkeepingBytes() const;

  bool opaqueAt(int x, int y, int z) const;
  // Faces baked in all chunks by their last rebuild.
  size_t faceCount() const;

 private:
  Chunk& chunkAt(const ChunkCoord& coord);
  Chunk* findChunk(const ChunkCoord& coord) const;
  void countOpaque(MeshRenderer& renderer, Chunk& chunk, int delta);
  void dirtyNeighbours(const Chunk& chunk, const int cell[3]);
  void noteOverhang(const Chunk& chunk, const Bounds& b);
  bool stale(const Chunk& chunk) const;
  // Geometry of one look while a chunk is being rebuilt; kept between rebuilds for its capacity.
  struct GroupBuild {
    std::shared_ptr<Material> material;
    std::vector<std::pair<std::shared_ptr<Material>, uint64_t>> sources;
    std::vector<PackedVertex> vertices;
    std::vector<uint32_t> indices;
  };
  void rebuild(Chunk& chunk);
  bool opaqueNeighbour(const Chunk& chunk, const int32_t cell[3], const Vec3& direction) const;
  GroupBuild& groupFor(const std::shared_ptr<Material>& material);
  void addFaces(const Chunk& chunk, const MeshRenderer& renderer, const Mat4& world, GroupBuild& group);
  void gatherGroups(Chunk& chunk);
  struct GridLooks {
    BlockGrid* grid = nullptr;
    std::vector<std::shared_ptr<Material>> materials;  // by type id, loaded when first drawn
  };
  GridLooks* looksOf(const BlockGrid& grid) const;
  const std::shared_ptr<Material>& typeMaterial(const BlockGrid& grid, CellId id) const;
  bool opaqueCell(const BlockGrid& grid, int x, int y) const;
  std::vector<std::pair<uint32_t, const Material*>> cellLooks(const Chunk& chunk, const BlockGrid& grid) const;
  void addCells(Chunk& chunk, BlockGrid& grid);
  void addCellFaces(const Chunk& chunk, const BlockGrid& grid, const int32_t cell[3], GroupBuild& group);
  void extendBounds(Chunk& chunk, const Bounds& b);
  const std::vector<PackedVertex>& packedCorners(const Mesh& mesh);

  std::vector<std::unique_ptr<Chunk>> chunks_;
  uint64_t pass_ = 0;
  std::unordered_map<ChunkCoord, uint32_t, ChunkCoordHash> byCoord_;
  ChunkCoord min_, max_;  // range of chunk coordinates in use
  int overhang_ = 1;  // chunks a member's bounds may reach beyond its own
  size_t members_ = 0;
  uint64_t rebuilds_ = 0;
  std::vector<GroupBuild> scratch_;
  size_t scratchUsed_ = 0;
  const Material* lastMaterial_ = nullptr;  // of scratch_[lastGroup_] in the rebuild under way
  size_t lastGroup_ = 0;
  size_t faces_ = 0;
  const Mesh* packedMesh_ = nullptr;  // whose vertices packed_ holds, in the rebuild under way
  std::vector<PackedVertex> packed_;
  mutable std::vector<GridLooks> grids_;  // materials loaded when first drawn
  MaterialSource materials_;
};

}  // namespace engine
