/*
 * Links one scene's cell grid to the Cells service. A cell edit reaches the service through the
 * grid's listener, but only between onEnable and onDisable, while service_ is set. Objects for
 * cells are looked up by key and made on demand; destroying one runs the other way and empties its
 * cell, unless it is folding back.
 */
#include "engine/cells/BlockGrid.h"

#include "engine/cells/Cells.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void BlockGrid::onCreate() {
  cells_.setListener([this](int x, int y) {
    if (service_) service_->changed(*this, x, y);
  });
}

void BlockGrid::onEnable() {
  service_ = engine().find<Cells>();
  if (service_) service_->join(*this);
}

void BlockGrid::onDisable() {
  if (service_) service_->leave(*this);
  service_ = nullptr;
}

GameObject* BlockGrid::madeObjectAt(int x, int y) const {
  auto it = objects_.find(keyOf(x, y));
  return it == objects_.end() ? nullptr : it->second.get();
}

GameObject* BlockGrid::objectAt(int x, int y) {
  if (GameObject* made = madeObjectAt(x, y)) return made;
  if (!service_ || cells_.at(x, y) == air || !service_->factory()) return nullptr;
  return &service_->make(*this, x, y);
}

void CellBlock::onDestroy() {
  GameObject* gridObject = grid.get();
  if (!gridObject || gridObject->isDestroyed()) return;
  auto* owner = gridObject->getComponent<BlockGrid>();
  if (!owner) return;
  auto& objects = owner->objects();
  auto it = objects.find(BlockGrid::keyOf(x, y));
  // Only an entry that still points to this object goes, so a newer object for the same cell keeps
  // its own.
  if (it != objects.end() && it->second.get() == &gameObject()) objects.erase(it);
  // Destroyed by the game: the block is gone from its cell.
  if (!folding) owner->cells().set(x, y, air);
}

}  // namespace engine
