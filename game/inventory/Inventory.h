#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "game/inventory/Inventory_Item.h"

namespace game {

// The character's items. This holds the equipment records other systems read (movement reads the
// left hand for the torch); the store, window and equipment operations build on it.
class Inventory : public engine::Component {
 public:
  Inventory_Item currentHeadItem;
  Inventory_Item currentTorsoItem;
  Inventory_Item currentRightHandItem;
  Inventory_Item currentLeftHandItem;
  Inventory_Item currentBlockItem;

  static void reflect(engine::TypeBuilder<Inventory>&) {}
};

}  // namespace game
