/*
 * Registers the inventory's component types with the engine's type registry, each under a string
 * that matches its C++ class name.
 */
#include "game/inventory/InventoryTypes.h"

#include "engine/core/FieldCodec.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/Inventory_PickUpItem.h"
#include "game/inventory/Item_Database.h"

namespace game {

void registerInventoryTypes(engine::TypeRegistry& types) {
  types.add<Inventory>("Inventory");
  types.add<Item_Database>("Item_Database");
  types.add<Inventory_PickUpItem>("Inventory_PickUpItem");
}

}  // namespace game
