#pragma once
#include <string>

#include "engine/cells/BlockGrid.h"
#include "engine/core/World.h"
#include "engine/scene/BlockSection.h"

namespace engine {

// The name of the object that holds a scene's block grid.
inline constexpr const char* blockGridObject = "Blocks";

// Makes the section's blocks in the world's active scene: a block grid on an object of its own,
// awake, each look of the legend a cell type (its name, material and layer). Its cells become
// block objects when the game touches them. A look whose material cannot be used throws
// ContentError naming the look, leaving no grid behind.
BlockGrid& placeBlocks(World& world, const BlockSection& section);

}  // namespace engine
