#pragma once
// The block grids of the loaded scenes and the objects made for their cells. A cell becomes an
// object when a query returns it (a ray hits it, find names its type) and goes back into its
// cell at the end of a frame in which it looks as it did when made; destroying the object
// empties the cell. A plain block object made in a scene with a grid (a placed block: a cube
// renderer and a box collider, on a free cell, on a layer the grid's blocks use) joins the grid
// as a cell at the end of the frame it was made in.
#include <memory>
#include <optional>
#include <vector>

#include "engine/cells/BlockGrid.h"
#include "engine/core/Service.h"

namespace engine {

class Engine;
class GameObject;
class TypeRegistry;

// Those told when grids come and go and cells change: physics and the render scene.
class CellListener {
 public:
  virtual ~CellListener() = default;
  virtual void gridJoined(BlockGrid& grid) = 0;
  virtual void gridLeft(BlockGrid& grid) = 0;
  virtual void cellChanged(BlockGrid& grid, int x, int y) = 0;
};

// Makes and reads the objects that stand for cells; supplied by the layer that knows renderers
// and colliders.
class CellObjectFactory {
 public:
  virtual ~CellObjectFactory() = default;
  // A block object for the cell, not awake yet: named after the type, on its layer, centred on
  // the cell, a child of the grid's object, with a renderer drawing the type's material and a
  // box collider; the grid draws and collides for it, so both stay switched off.
  virtual GameObject& make(BlockGrid& grid, int x, int y, const CellType& type) = 0;
  // Whether the object still is what make() made for `type`: then it may go back into its cell.
  virtual bool unchanged(const GameObject& object, const CellType& type) const = 0;
  // Throws ContentError when cells of the type cannot be drawn (its material is no resource).
  virtual void check(const CellType& type) const = 0;
  // The type a plain block object (a unit cube renderer and a solid unit box collider and
  // nothing else, unturned on a cell at z = 0, with a material from the resources) stands for;
  // none for anything else.
  virtual std::optional<CellType> typeOf(const GameObject& object) const = 0;
};

class Cells : public Service {
 public:
  explicit Cells(Engine& engine);
  ~Cells() override;

  void setFactory(std::unique_ptr<CellObjectFactory> factory) { factory_ = std::move(factory); }
  CellObjectFactory* factory() const { return factory_.get(); }
  void addListener(CellListener& listener);
  void removeListener(CellListener& listener);

  const std::vector<BlockGrid*>& grids() const { return grids_; }
  // The grid of the active scene, if it has one.
  BlockGrid* activeGrid() const;

  // End of frame, before destroyed objects go: cell objects left as made go back into their
  // cells, and placed blocks join their scene's grid.
  void endFrame();

  // From the components.
  void join(BlockGrid& grid);
  void leave(BlockGrid& grid);
  void changed(BlockGrid& grid, int x, int y);
  GameObject& make(BlockGrid& grid, int x, int y);

 private:
  BlockGrid* gridOfScene(int sceneId) const;
  void foldUnchanged(BlockGrid& grid);
  void fold(GameObject& object);
  void joinPlaced();
  GameObject* findCell(std::string_view name);

  Engine& engine_;
  std::unique_ptr<CellObjectFactory> factory_;
  std::vector<CellListener*> listeners_;
  std::vector<BlockGrid*> grids_;
  uint64_t seenUpTo_ = 0;  // creation order of the first object not yet looked at
};

// Adds the service; the world's find answers from the grids when no object has the name.
Cells& installCells(Engine& engine);
// Registers BlockGrid (a scene may hold one as authored).
void registerCellTypes(TypeRegistry& types);

}  // namespace engine
