#pragma once
// The blocks of one scene as a grid of cells, on a scene object of its own: the grid lives and
// goes with its scene. Physics and the render scene build colliders and meshes from its chunks;
// the game meets a block as an object, made for a cell when a query returns it (Cells).
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/cells/CellGrid.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class Cells;

class BlockGrid : public Component {
 public:
  // Whether the faces looking along +z are drawn. A side-on view along +z never sees them; a
  // view that turns around the world (a menu's island) does.
  bool drawBackFaces = false;

  CellGrid& cells() { return cells_; }
  const CellGrid& cells() const { return cells_; }

  // The object standing for the cell (x, y), made now if there is none; null for air.
  GameObject* objectAt(int x, int y);
  // The object standing for the cell now, if one was made; never makes one.
  GameObject* madeObjectAt(int x, int y) const;
  // How many cell objects exist now.
  size_t madeObjectCount() const { return objects_.size(); }

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

  static void reflect(TypeBuilder<BlockGrid>& b) { b.field("drawBackFaces", &BlockGrid::drawBackFaces); }

  // Internal to Cells: the objects made for cells, by cell.
  static int64_t keyOf(int x, int y) { return (static_cast<int64_t>(x) << 32) ^ static_cast<uint32_t>(y); }
  std::unordered_map<int64_t, ObjectRef>& objects() { return objects_; }

 private:
  CellGrid cells_;
  std::unordered_map<int64_t, ObjectRef> objects_;
  Cells* service_ = nullptr;
};

// On an object made for a cell: the cell it stands for, which empties when the game destroys
// the object.
class CellBlock : public Component {
 public:
  void onDestroy() override;

  // Internal to Cells.
  ObjectRef grid;  // the grid's object
  int x = 0, y = 0;
  bool folding = false;  // going back into its cell, which stays as it is
};

}  // namespace engine
