/*
 * Keeps the list of joined grids, passes their comings, goings and cell changes on to listeners,
 * and moves blocks between cell and object form. A query that needs an object ends in make(),
 * which links the object to its cell before waking it. At the end of a frame endFrame() turns
 * placed blocks into cells first, then folds back the cell objects that the factory finds
 * unchanged. Both paths destroy the object through fold() and leave the cell filled.
 */
#include "engine/cells/Cells.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Allows a thousandth of a unit of drift: x = 2.0004 counts as cell 2, 2.01 as none. The range
// test is written as a negation so that NaN in x or y fails it as well, before the casts to int.
bool onWholeCell(const Vec3& p, int& x, int& y) {
  const float rx = std::round(p.x), ry = std::round(p.y);
  if (std::abs(p.x - rx) > 1e-3f || std::abs(p.y - ry) > 1e-3f || std::abs(p.z) > 1e-3f) return false;
  if (!(std::abs(rx) < 1e9f && std::abs(ry) < 1e9f)) return false;
  x = static_cast<int>(rx);
  y = static_cast<int>(ry);
  return true;
}

}  // namespace

Cells::Cells(Engine& engine) : engine_(engine) {
  engine.world().setFindFallback([this](std::string_view name) { return findCell(name); });
}

// The world goes before the services: it holds no fallback by then that could be called.
Cells::~Cells() = default;

void Cells::addListener(CellListener& listener) {
  listeners_.push_back(&listener);
  // A listener that comes late is told of the grids already there, so it need not be added before
  // the scenes load.
  for (BlockGrid* grid : grids_) listener.gridJoined(*grid);
}

void Cells::removeListener(CellListener& listener) { std::erase(listeners_, &listener); }

BlockGrid* Cells::activeGrid() const { return gridOfScene(engine_.world().activeSceneId()); }

void Cells::join(BlockGrid& grid) {
  grids_.push_back(&grid);
  for (CellListener* l : listeners_) l->gridJoined(grid);
}

void Cells::leave(BlockGrid& grid) {
  std::erase(grids_, &grid);
  for (CellListener* l : listeners_) l->gridLeft(grid);
}

void Cells::changed(BlockGrid& grid, int x, int y) {
  for (CellListener* l : listeners_) l->cellChanged(grid, x, y);
}

BlockGrid* Cells::gridOfScene(int sceneId) const {
  for (BlockGrid* grid : grids_)
    if (grid->gameObject().sceneId() == sceneId) return grid;
  return nullptr;
}

GameObject& Cells::make(BlockGrid& grid, int x, int y) {
  // The cell must hold a block, since air has no legend entry; objectAt() checks this before it
  // calls.
  const CellType& type = grid.cells().type(grid.cells().at(x, y));
  GameObject& object = factory_->make(grid, x, y, type);
  // Linked before it wakes, so that its hooks find their cell.
  auto& link = object.addComponent<CellBlock>();
  link.grid = grid.gameObject().ref();
  link.x = x;
  link.y = y;
  grid.objects()[BlockGrid::keyOf(x, y)] = object.ref();
  engine_.world().awaken(object);
  return object;
}

GameObject* Cells::findCell(std::string_view name) {
  for (BlockGrid* grid : grids_) {
    if (!engine_.world().findable(grid->gameObject())) continue;
    int x, y;
    if (grid->cells().findFirst(name, x, y)) return grid->objectAt(x, y);
  }
  return nullptr;
}

void Cells::endFrame() {
  joinPlaced();
  for (BlockGrid* grid : grids_) foldUnchanged(*grid);
}

// The objects of a grid that stand for their cell just as made go; their cells stay.
void Cells::foldUnchanged(BlockGrid& grid) {
  std::vector<GameObject*> unchanged;
  for (auto& [key, ref] : grid.objects()) {
    GameObject* o = ref.get();
    if (!o || o->isDestroyed()) continue;
    auto* link = o->getComponent<CellBlock>();
    const CellId id = grid.cells().at(link->x, link->y);
    if (id != air && factory_->unchanged(*o, grid.cells().type(id))) unchanged.push_back(o);
  }
  // Destroyed only after the walk, because CellBlock::onDestroy erases from the map walked above.
  for (GameObject* o : unchanged) fold(*o);
}

void Cells::fold(GameObject& object) {
  // Tells CellBlock::onDestroy to leave the cell filled. A placed block has no such link, so its
  // destruction does not touch the cell.
  if (auto* link = object.getComponent<CellBlock>()) link->folding = true;
  engine_.world().destroy(object);
}

// The objects made since the last frame's end that are plain blocks on free cells of their
// scene's grid become cells.
void Cells::joinPlaced() {
  World& world = engine_.world();
  // Moves on even when there is no grid or factory, so objects made during that time are not
  // looked at in a later frame.
  const uint64_t since = std::exchange(seenUpTo_, world.nextOrder());
  if (grids_.empty() || !factory_) return;
  std::vector<GameObject*> placed;
  world.forEachMadeSince(since, [&](GameObject& o) {
    if (!o.isDestroyed() && o.activeInHierarchy() && !o.transform().parent() && !o.getComponent<CellBlock>()) placed.push_back(&o);
  });
  for (GameObject* o : placed) {
    BlockGrid* grid = gridOfScene(o->sceneId());
    int x, y;
    // The grid is read afresh for each object: of two blocks placed on one cell in a frame, the
    // first becomes the cell and the second stays an object.
    if (!grid || !onWholeCell(o->transform().position(), x, y) || grid->cells().at(x, y) != air) continue;
    const auto type = factory_->typeOf(*o);
    if (!type || !grid->cells().usesLayer(type->layer)) continue;
    grid->cells().set(x, y, grid->cells().typeId(*type));
    fold(*o);
  }
}

Cells& installCells(Engine& engine) { return engine.add(std::make_unique<Cells>(engine)); }

void registerCellTypes(TypeRegistry& types) { types.add<BlockGrid>("BlockGrid"); }

}  // namespace engine
