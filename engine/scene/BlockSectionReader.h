#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "engine/core/FieldRead.h"
#include "engine/scene/BlockSection.h"

namespace engine {

// A scene file's block section (docs/blocks.md), under the scene's key "blocks":
//   {"origin": [x, y], "size": [width, height],
//    "legend": [{"name": "Stone Block", "material": "Stone Block"}, ...],
//    "rows": ["3*12 0*4 1 2*3", ...]}
// rows[y] is the row at originY + y, bottom row first; a row is its cells from originX on, as
// runs "K*N" (N cells of look K) or "K" (one cell), one space apart; K is 0 for air, k for
// legend[k - 1].
inline constexpr const char* blockSectionKey = "blocks";
// The most cells a section may hold: well past the largest world the game makes (8400 x 2400),
// and a bound on what a file can make the reader allocate (two bytes a cell).
inline constexpr size_t maxBlockSectionCells = size_t{1} << 26;

// Reads the section straight into cells, with no JSON value per cell. Every fault (a key missing
// or unknown, sizes negative, too large or out of the world's range, a row too short or too long,
// a bad run, an index past the legend, rows missing) throws ContentError naming `file`, the key,
// and for a row its number and the column where it goes wrong.
BlockSection readBlockSection(const Json& section, const std::string& file);
// The scene's section, or nothing when the scene has none.
std::optional<BlockSection> sceneBlocks(const Json& scene, const std::string& file);

}  // namespace engine
