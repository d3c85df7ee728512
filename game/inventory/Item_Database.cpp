/*
 * Fills the item records from the fixed table once, at creation, and then serves them by id.
 */
#include "game/inventory/Item_Database.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Systems.h"
#include "engine/scene/Resources.h"
#include "game/frame/Names.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/ItemTable.h"

namespace game {

void Item_Database::onCreate() {
  auto& resources = systems().resources;
  // Row order matters: byId finds id k at index k - 1. Each record starts with an amount of 1.
  for (const inventory::items::ItemSpec& item : inventory::items::table)
    itemsDatabase.emplace_back(resources, std::string(item.name), std::string(item.description), item.id, 1,
                               item.blockHardness, item.stackable, item.destroyRating, item.type);
  // A missing character is tolerated here; onFrame then does nothing.
  if (engine::GameObject* character = systems().world.find(frame::names::character))
    inventory = character->getComponent<Inventory>();
  totalItems = static_cast<int>(itemsDatabase.size());
}

void Item_Database::onFrame() {
  if (!systems().platform.isEditor() || !inventory) return;
  if (!systems().input.keyDown(engine::Key::Num1)) return;
  // The result is dropped, so an item that finds no room is skipped.
  for (int id = 1; id <= static_cast<int>(itemsDatabase.size()); ++id) (void)inventory->AddItem(id);
}

const Inventory_Item* Item_Database::byId(int32_t id) const {
  // With nine records, 9 gives index 8, while 10 and an empty record's id 0 give null.
  if (id < 1 || id > static_cast<int32_t>(itemsDatabase.size())) return nullptr;
  return &itemsDatabase[static_cast<size_t>(id - 1)];
}

}  // namespace game
