#pragma once
// The block objects that stand for grid cells: made of the same parts as a placed block (a cube
// renderer with the type's material and a box collider), which the grid draws and collides for.
#include <memory>

#include "engine/cells/Cells.h"

namespace engine {

class Resources;

std::unique_ptr<CellObjectFactory> makeCellObjectFactory(Resources& resources);

}  // namespace engine
