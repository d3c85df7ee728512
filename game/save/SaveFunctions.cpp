// Data_Management.SaveFunctions: the save flow's gathering step. It lives apart from the rest
// of Data_Management because it reaches into the world's character (inventory, movement and
// health), which the save mirror itself does not depend on.
#include "engine/core/Engine.h"
#include "engine/runtime/Systems.h"
#include "game/frame/Names.h"
#include "game/inventory/Inventory.h"
#include "game/player/Player_Controller.h"
#include "game/player/Player_HealthSystem.h"
#include "game/save/Data_Management.h"

namespace game {

// The name and colours are not gathered: they entered the mirror in the creator or from the
// save and do not change in the world.
Result<void, SaveFileError> Data_Management::SaveFunctions() {
  if (engine::GameObject* character = systems().world.find(names::character)) {
    if (auto* inventory = character->getComponent<Inventory>()) inventory->SaveInventoryItems();
    if (auto* controller = character->getComponent<Player_Controller>()) controller->SaveCurrentPosition();
    if (auto* health = character->getComponent<Player_HealthSystem>()) health->SavePlayerHealth();
  }
  return Save();
}

}  // namespace game
