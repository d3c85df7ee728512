#include "game/inventory/InventoryTypes.h"

#include "game/inventory/Inventory.h"

namespace game {

void registerInventoryTypes(engine::TypeRegistry& types) { types.add<Inventory>("Inventory"); }

}  // namespace game
