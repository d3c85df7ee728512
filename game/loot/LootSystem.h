#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class Inventory;
struct Inventory_Item;
class Item_Database;
class LootSystem_LootBox;
class ScriptManager;

// The loot window, on the character: walking into a loot box opens its lid, plays its particles
// and grows the window with one button per item still in the box; a button hands its item to
// the inventory, and the last one taken makes the box shrink away. Walking out closes it all.
// While the character stands in several boxes at once, the window shows the one it entered last.
class LootSystem : public engine::Component {
 public:
  void onCreate() override;
  // A button shrunk by its cue is whole again when next shown.
  void onFrame() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  // Take the item of loot slot 1 to 5 of the current box.
  void LootButton1();
  void LootButton2();
  void LootButton3();
  void LootButton4();
  void LootButton5();

  // The box the window shows, or null while it is closed.
  engine::GameObject* CurrentLootBox() const { return currentLootBoxTransform.get(); }

  static void reflect(engine::TypeBuilder<LootSystem>& b);

 private:
  // The buttons' one operation, for slot and button `index` and its id field.
  void takeLoot(int index, int& lootID);
  // How many units a slot of the item holds when first shown or taken from: a random stack of
  // a block.
  int unitsOf(const Inventory_Item& item) const;
  // The units the box's slot holds, drawn (unitsOf) when it has none yet.
  int& slotUnits(LootSystem_LootBox& box, size_t slot, const Inventory_Item& item) const;
  // The label under loot button `index`'s icon.
  void showUnits(int index, int units);
  // Adds up to `units` of the item to the inventory; returns how many found room.
  int giveUnits(const Inventory_Item& item, int units);

  void openWindow(engine::GameObject& box);
  void showBox(engine::GameObject& box);
  void showButtons(LootSystem_LootBox& box);
  void closeLid(engine::GameObject& box);
  void closeWindow(engine::GameObject& leftBox);
  engine::GameObject* lastBoxInside();

  int loot1ID = 0;
  int loot2ID = 0;
  int loot3ID = 0;
  int loot4ID = 0;
  int loot5ID = 0;
  engine::ObjectRef currentLootBoxTransform;
  // Every box the character stands in, in the order it walked into them.
  std::vector<engine::ObjectRef> boxesInside;
  Inventory* inventory = nullptr;
  Item_Database* itemsDatabase = nullptr;
  ScriptManager* scriptManager = nullptr;
};

}  // namespace game
