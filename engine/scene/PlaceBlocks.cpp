#include "engine/scene/PlaceBlocks.h"

#include <cassert>

#include "engine/cells/Cells.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// The legend's looks as cell types, checked: ids[k] is the type of look k.
std::vector<CellId> cellTypes(const BlockSection& section, CellGrid& cells, const CellObjectFactory* factory) {
  std::vector<CellId> ids(section.legend.size() + 1, air);
  for (size_t k = 1; k <= section.legend.size(); ++k) {
    const BlockLook& look = section.legend[k - 1];
    const CellType type{look.name, look.material, look.layer};
    try {
      if (factory) factory->check(type);
    } catch (const ContentError& e) {
      throw ContentError("block look " + std::to_string(k) + " ('" + look.name + "', material '" + look.material +
                         "'): " + e.what());
    }
    ids[k] = cells.typeId(type);
  }
  return ids;
}

}  // namespace

BlockGrid& placeBlocks(World& world, const BlockSection& section) {
  GameObject& holder = world.create(blockGridObject);
  auto& grid = holder.addComponent<BlockGrid>();
  try {
    const Cells* cells = world.engine().find<Cells>();
    const std::vector<CellId> ids = cellTypes(section, grid.cells(), cells ? cells->factory() : nullptr);
    grid.cells().fill(section.originX, section.originY, section.width, section.height, section.cells, ids);
  } catch (...) {
    world.discard(holder);
    throw;
  }
  world.awaken(holder);
  return grid;
}

}  // namespace engine
