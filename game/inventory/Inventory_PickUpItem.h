#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class Inventory;
class Item_Database;
class ScriptManager;

// Collects pick-ups, loose objects named after an item, when their trigger volume touches the
// character: one unit of the item goes into the inventory, and the pick-up shrinks, glides into
// the character and is gone a second later. A pick-up the inventory has no room for stays in the
// world as it was, and is taken as soon as there is room while it still touches the character.
class Inventory_PickUpItem : public engine::Component {
 public:
  void onCreate() override;
  // Moves the last collected pick-up toward the character; retries the ones that found no room.
  void onFrame() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  static void reflect(engine::TypeBuilder<Inventory_PickUpItem>&) {}

 private:
  void Collect(engine::GameObject& pickup);
  void takeIn(engine::GameObject& pickup);
  void Glide();

  engine::ObjectRef itemGO;
  Item_Database* itemDatabase = nullptr;
  Inventory* inventory = nullptr;
  ScriptManager* scriptManager = nullptr;
  // Pick-ups touching the character that found the inventory full.
  std::vector<engine::ObjectRef> waitingForRoom;
};

}  // namespace game
