#pragma once
// A side-on world's blocks as cells of a chunked grid at z = 0: each cell holds a block type, an
// index into the grid's legend. Cell (x, y) is the unit cube centred on (x, y, 0).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// What a block type is to the game: the object name (the item's name), the material it is drawn
// with (a resource path) and the layer its object lies on.
struct CellType {
  std::string name;
  std::string material;
  int layer = 0;
  bool operator==(const CellType&) const = default;
};

using CellId = uint16_t;
inline constexpr CellId air = 0;

struct CellChunkCoord {
  int x = 0, y = 0;
  bool operator==(const CellChunkCoord&) const = default;
};

// 16 x 16 cells: the render scene's and physics' chunks have the same size, so one grid chunk
// feeds one mesh and one collider.
struct CellChunk {
  static constexpr int size = 16;
  CellChunkCoord coord;
  std::array<CellId, size * size> cells{};
  int solidCount = 0;
  CellId at(int localX, int localY) const { return cells[static_cast<size_t>(localY * size + localX)]; }
};

int floorDiv(int a, int b);

class CellGrid {
 public:
  // Told of every cell that changed after the grid was filled (edits), one call per cell.
  using ChangeListener = std::function<void(int x, int y)>;

  CellGrid();
  ~CellGrid();
  CellGrid(const CellGrid&) = delete;
  CellGrid& operator=(const CellGrid&) = delete;

  // The id of the type, added to the legend when new. Ids run from 1; at most 65535 types.
  CellId typeId(const CellType& type);
  const CellType& type(CellId id) const { return legend_[id - 1]; }
  size_t typeCount() const { return legend_.size(); }
  // Whether a type of the legend lies on the layer.
  bool usesLayer(int layer) const;

  // Fills a rectangle of cells at once, row by row from the bottom (cells[y * width + x] for cell
  // (originX + x, originY + y)), each value v standing for the id ids[v]; ids must be in the
  // legend, values within ids. Tells no listener.
  void fill(int originX, int originY, int width, int height, const std::vector<uint16_t>& cells,
            const std::vector<CellId>& ids);

  CellId at(int x, int y) const;
  // Sets one cell; listeners hear of it.
  void set(int x, int y, CellId id);
  void setListener(ChangeListener listener) { listener_ = std::move(listener); }

  // Chunks, in no particular order; those that never held a block do not exist.
  const CellChunk* chunk(CellChunkCoord coord) const;
  void forEachChunk(const std::function<void(const CellChunk&)>& fn) const;
  size_t chunkCount() const { return chunks_.size(); }
  // The range of chunk coordinates ever used (it never shrinks); false while there is no chunk.
  bool chunkRange(CellChunkCoord& min, CellChunkCoord& max) const {
    min = minChunk_;
    max = maxChunk_;
    return !chunks_.empty();
  }
  size_t blockCount() const { return blocks_; }

  // The smallest box holding every block; false when there is none.
  bool bounds(int& minX, int& minY, int& maxX, int& maxY) const;
  // Every block, rows bottom-up, x ascending within a row.
  void forEachBlock(const std::function<void(int x, int y, CellId id)>& fn) const;
  // The first block of that type name in the order of forEachBlock.
  bool findFirst(std::string_view name, int& x, int& y) const;
  // FNV-1a 64 over the cells of the bounding box, rows bottom-up, x ascending: each cell's type
  // name followed by '\n' (air: '\n' alone), as 16 lowercase hex digits. Equal for equal worlds.
  // Kept until a cell changes: a script's every check asks for it.
  std::string digest() const;

  size_t bookkeepingBytes() const;

 private:
  struct CoordHash {
    size_t operator()(const CellChunkCoord& c) const {
      return static_cast<size_t>((static_cast<uint64_t>(static_cast<uint32_t>(c.x)) << 32) ^ static_cast<uint32_t>(c.y)) *
             0x9e3779b97f4a7c15ull;
    }
  };
  CellChunk& chunkAt(CellChunkCoord coord);
  // Rows bottom-up within the box, each a run of cells, x ascending: fn(y, row) for each row
  // where row[i] is the cell at minX + i.
  void forEachRow(int minX, int minY, int maxX, int maxY,
                  const std::function<void(int y, const std::vector<CellId>& row)>& fn) const;

  std::vector<CellType> legend_;
  std::unordered_map<CellChunkCoord, std::unique_ptr<CellChunk>, CoordHash> chunks_;
  size_t blocks_ = 0;
  CellChunkCoord minChunk_, maxChunk_;
  ChangeListener listener_;
  mutable std::optional<std::string> digest_;
};

}  // namespace engine
