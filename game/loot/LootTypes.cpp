/*
 * Enters the loot box and the loot window in the type registry by name.
 */
#include "game/loot/LootTypes.h"

#include "game/loot/LootSystem.h"
#include "game/loot/LootSystem_LootBox.h"

namespace game {

void registerLootTypes(engine::TypeRegistry& types) {
  types.add<LootSystem_LootBox>("LootSystem_LootBox");
  types.add<LootSystem>("LootSystem");
}

}  // namespace game
