/*
 * Stores blocks as 16-bit ids in 16 x 16 chunks that are made when a block first lands in them.
 * Writes come through fill() in bulk or set() for one cell; both keep the chunk's and the grid's
 * block counts in step and drop the cached digest, but only set() calls the listener. Reads that
 * depend on order go through bounds() and then forEachRow(), so searching and hashing see the
 * cells in the same order however the chunks lie in the map.
 */
#include "engine/cells/CellGrid.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdio>
#include <stdexcept>

namespace engine {

namespace {

constexpr int size = CellChunk::size;

// The place of a cell within its chunk, 0 to 15 for negative coordinates too: -1 lies in chunk -1,
// so it gives -1 + 16 = 15, and -16 gives 0.
int localOf(int v) { return v - floorDiv(v, size) * size; }

constexpr uint64_t fnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t fnvPrime = 0x100000001b3ull;

// Takes the running hash, so strings can be chained. The cast keeps bytes from 0x80 up from being
// sign-extended into the high bits where char is signed.
uint64_t fnv(uint64_t hash, std::string_view bytes) {
  for (char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= fnvPrime;
  }
  return hash;
}

}  // namespace

// Rounds down where plain division rounds towards zero, which would put cell -1 in chunk 0. With b
// = 16, -1 and -16 give -1, and -17 gives -1 - 16 / 16 = -2. Adding 1 before negating keeps
// INT_MIN from overflowing; b must be positive.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -1 - (-(a + 1)) / b; }

CellGrid::CellGrid() = default;
CellGrid::~CellGrid() = default;

// An id is the legend index plus one, since 0 means air. Entries are only ever appended, so an id
// once handed out keeps its meaning.
CellId CellGrid::typeId(const CellType& type) {
  for (size_t i = 0; i < legend_.size(); ++i)
    if (legend_[i] == type) return static_cast<CellId>(i + 1);
  if (legend_.size() >= UINT16_MAX) throw std::length_error("a block grid holds at most 65535 block types");
  legend_.push_back(type);
  return static_cast<CellId>(legend_.size());
}

// The legend never shrinks, so a type counts here even after its last block is gone.
bool CellGrid::usesLayer(int layer) const {
  return std::any_of(legend_.begin(), legend_.end(), [&](const CellType& t) { return t.layer == layer; });
}

CellChunk& CellGrid::chunkAt(CellChunkCoord coord) {
  auto& slot = chunks_[coord];
  if (!slot) {
    // The lookup above has already inserted the slot, so a size of 1 means this is the first
    // chunk. The range then starts at its coordinate instead of stretching from the default (0,
    // 0).
    if (chunks_.size() == 1) {
      minChunk_ = maxChunk_ = coord;
    } else {
      minChunk_ = {std::min(minChunk_.x, coord.x), std::min(minChunk_.y, coord.y)};
      maxChunk_ = {std::max(maxChunk_.x, coord.x), std::max(maxChunk_.y, coord.y)};
    }
    slot = std::make_unique<CellChunk>();
    slot->coord = coord;
  }
  return *slot;
}

const CellChunk* CellGrid::chunk(CellChunkCoord coord) const {
  auto it = chunks_.find(coord);
  return it == chunks_.end() ? nullptr : it->second.get();
}

void CellGrid::forEachChunk(const std::function<void(const CellChunk&)>& fn) const {
  for (const auto& [coord, chunk] : chunks_) fn(*chunk);
}

void CellGrid::fill(int originX, int originY, int width, int height, const std::vector<uint16_t>& cells,
                    const std::vector<CellId>& ids) {
  assert(cells.size() == static_cast<size_t>(width) * static_cast<size_t>(height));
  digest_.reset();
  // Chunk by chunk, so that each chunk is looked up once.
  for (int cy = floorDiv(originY, size); cy <= floorDiv(originY + height - 1, size); ++cy)
    for (int cx = floorDiv(originX, size); cx <= floorDiv(originX + width - 1, size); ++cx) {
      CellChunk* chunk = nullptr;
      for (int ly = 0; ly < size; ++ly) {
        // The row within the source rectangle. With originY = -3 the first chunk row is cy = -1,
        // where ly = 13 gives -16 + 13 + 3 = 0; lower values of ly fall outside and are skipped.
        const int y = cy * size + ly - originY;
        if (y < 0 || y >= height) continue;
        for (int lx = 0; lx < size; ++lx) {
          const int x = cx * size + lx - originX;
          if (x < 0 || x >= width) continue;
          const uint16_t value = cells[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
          assert(value < ids.size() && ids[value] <= legend_.size());
          const CellId id = ids[value];
          if (id == air && !chunk) continue;
          if (!chunk) chunk = &chunkAt({cx, cy});
          CellId& cell = chunk->cells[static_cast<size_t>(ly * size + lx)];
          // +1 when a block replaces air, -1 when air replaces a block, 0 when one type replaces
          // another. The total is added up as a signed number because the change can be negative.
          const int change = (id != air) - (cell != air);
          chunk->solidCount += change;
          blocks_ = static_cast<size_t>(static_cast<long long>(blocks_) + change);
          cell = id;
        }
      }
    }
}

CellId CellGrid::at(int x, int y) const {
  const CellChunk* c = chunk({floorDiv(x, size), floorDiv(y, size)});
  return c ? c->at(localOf(x), localOf(y)) : air;
}

void CellGrid::set(int x, int y, CellId id) {
  assert(id <= legend_.size());
  const CellChunkCoord coord{floorDiv(x, size), floorDiv(y, size)};
  // Clearing a cell in a chunk that does not exist must not create that chunk.
  if (id == air && !chunk(coord)) return;
  CellChunk& c = chunkAt(coord);
  CellId& cell = c.cells[static_cast<size_t>(localOf(y) * size + localOf(x))];
  if (cell == id) return;
  const int change = (id != air) - (cell != air);
  c.solidCount += change;
  blocks_ = static_cast<size_t>(static_cast<long long>(blocks_) + change);
  cell = id;
  digest_.reset();
  // Called last, so the listener reads the new cell, the new counts and no stale digest.
  if (listener_) listener_(x, y);
}

bool CellGrid::bounds(int& minX, int& minY, int& maxX, int& maxY) const {
  minX = minY = INT_MAX;
  maxX = maxY = INT_MIN;
  for (const auto& [coord, c] : chunks_) {
    // Chunks stay in the map after their last block goes, so empty ones are skipped here.
    if (c->solidCount == 0) continue;
    for (int ly = 0; ly < size; ++ly)
      for (int lx = 0; lx < size; ++lx) {
        if (c->at(lx, ly) == air) continue;
        minX = std::min(minX, coord.x * size + lx);
        maxX = std::max(maxX, coord.x * size + lx);
        minY = std::min(minY, coord.y * size + ly);
        maxY = std::max(maxY, coord.y * size + ly);
      }
  }
  // With no block found the limits still stand at INT_MAX and INT_MIN, which makes this false.
  return minX <= maxX;
}

void CellGrid::forEachRow(int minX, int minY, int maxX, int maxY,
                          const std::function<void(int y, const std::vector<CellId>& row)>& fn) const {
  // One buffer serves all rows, so fn must copy what it wants to keep. Cells of missing chunks are
  // written as air, which clears what the row before left there.
  std::vector<CellId> row(static_cast<size_t>(maxX - minX + 1));
  for (int y = minY; y <= maxY; ++y) {
    const int cy = floorDiv(y, size), ly = localOf(y);
    for (int cx = floorDiv(minX, size); cx <= floorDiv(maxX, size); ++cx) {
      const CellChunk* c = chunk({cx, cy});
      for (int lx = 0; lx < size; ++lx) {
        const int x = cx * size + lx;
        if (x < minX || x > maxX) continue;
        row[static_cast<size_t>(x - minX)] = c ? c->at(lx, ly) : air;
      }
    }
    fn(y, row);
  }
}

void CellGrid::forEachBlock(const std::function<void(int x, int y, CellId id)>& fn) const {
  int minX, minY, maxX, maxY;
  if (!bounds(minX, minY, maxX, maxY)) return;
  forEachRow(minX, minY, maxX, maxY, [&](int y, const std::vector<CellId>& row) {
    for (size_t i = 0; i < row.size(); ++i)
      if (row[i] != air) fn(minX + static_cast<int>(i), y, row[i]);
  });
}

bool CellGrid::findFirst(std::string_view name, int& foundX, int& foundY) const {
  // Most names looked up are no cell's: the legend answers those without a walk of the cells.
  if (std::none_of(legend_.begin(), legend_.end(), [&](const CellType& t) { return t.name == name; })) return false;
  bool found = false;
  forEachBlock([&](int x, int y, CellId id) {
    // The walk cannot be stopped early, so matches after the first are ignored.
    if (found || type(id).name != name) return;
    found = true;
    foundX = x;
    foundY = y;
  });
  return found;
}

std::string CellGrid::digest() const {
  if (digest_) return *digest_;
  // Each type's name hashed once: a cell then costs the bytes of its name, not a lookup of it.
  uint64_t hash = fnvOffset;
  int minX, minY, maxX, maxY;
  if (bounds(minX, minY, maxX, maxY)) {
    // Indexed by cell id: entry 0 stays a bare newline for air, and legend entry i lands at i + 1.
    // A grid without blocks skips this and yields the bare offset, cbf29ce484222325.
    std::vector<std::string> lines(legend_.size() + 1, "\n");
    for (size_t i = 0; i < legend_.size(); ++i) lines[i + 1] = legend_[i].name + "\n";
    forEachRow(minX, minY, maxX, maxY, [&](int, const std::vector<CellId>& row) {
      for (CellId id : row) hash = fnv(hash, lines[id]);
    });
  }
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
  digest_ = out;
  return *digest_;
}

// An estimate that allows four pointers of overhead per map entry; text that the legend's strings
// hold on the heap is not counted.
size_t CellGrid::bookkeepingBytes() const {
  return chunks_.size() * (sizeof(CellChunk) + sizeof(void*) * 4 + sizeof(CellChunkCoord)) +
         chunks_.bucket_count() * sizeof(void*) + legend_.capacity() * sizeof(CellType);
}

}  // namespace engine
