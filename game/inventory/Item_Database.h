#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "game/inventory/Inventory_Item.h"

namespace game {

class Inventory;

// The nine items of the game, built when the world's "ItemDatabase" object is created: the
// record of id k at index k - 1. Nothing changes the records afterwards.
class Item_Database : public engine::Component {
 public:
  int totalItems = 0;
  std::vector<Inventory_Item> itemsDatabase;

  void onCreate() override;
  // Development aid: the 1 key adds one of each item, only inside the authoring environment.
  void onFrame() override;

  // The record of an item id, or null for an id the table does not hold.
  const Inventory_Item* byId(int32_t id) const;

  // No fields for scenes: authored records would shift every id off its index.
  static void reflect(engine::TypeBuilder<Item_Database>&) {}

 private:
  Inventory* inventory = nullptr;
};

}  // namespace game
