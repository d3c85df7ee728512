#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "game/inventory/Inventory_Item.h"

namespace game {

class InventoryLinks;
class Item_Database;
class ScriptManager;

// The character's items: 27 slot records, five equipment places (head, torso, right hand, left
// hand, block) with the worn objects of the first four, the selection, and the inventory window
// that shows them. The window is the one writer of the controller's canMove and the camera's
// Zoomed, through the character's links (InventoryLinks.h). Slots and places are rebuilt from
// the save mirror at each start of the world.
class Inventory : public engine::Component {
 public:
  // The slot records and their window elements (child 0 the icon, child 1 the amount), by index.
  std::vector<Inventory_Item> items;
  std::vector<engine::ObjectRef> slots;
  // The selected record: the inventory's own "Null" record until a slot is pressed, then that
  // slot's record itself, so the tooltip and the buttons always see the slot's contents.
  Inventory_Item* selectedItem = &selectionRecord;
  int selectedItemIndex = 0;
  bool inventoryOpen = false;

  Inventory_Item currentHeadItem;
  engine::ObjectRef headPosition, headItemInstance;
  Inventory_Item currentTorsoItem;
  engine::ObjectRef torsoPosition, torsoItemInstance;
  Inventory_Item currentRightHandItem;
  engine::ObjectRef rightHandPosition, rightHandItemInstance;
  Inventory_Item currentLeftHandItem;
  engine::ObjectRef leftHandPosition, leftHandItemInstance;
  Inventory_Item currentBlockItem;

  void onCreate() override;
  void onStart() override;
  // The window's refresh: slots, equipment labels, camera and movement, tooltip, equipped icons.
  void onFrame() override;

  // Adds one unit: first onto a stack of the item below the limit anywhere, else into the first
  // free slot. The slot index that took it, or the slot count when none could.
  int AddItem(int itemID);
  // One unit less in the selected slot; nothing when the selection is empty.
  void DeleteItem();
  // One unit less in the block place, as placing a block uses it; nothing when it is empty.
  void useOneBlockItem();

  void InventoryButton();
  void CloseButton();
  void SlotPress(int slotIndex);

  // Moves the selected slot into its place (or uses a health pack).
  void UseItem();
  // Take-off: every unit back into the slots; what finds no room stays in the place.
  void RemoveHeadItem();
  void RemoveTorsoItem();
  void RemoveRightHandItem();
  void RemoveLeftHandItem();
  void RemoveBlockItem();

  // The save mirror's slot and place fields, from the inventory and back.
  void SaveInventoryItems();
  void LoadInventoryItems();

  static void reflect(engine::TypeBuilder<Inventory>& b);

 private:
  // One equipment place: its record and, for the four worn places, where the worn object hangs.
  struct Place {
    const char* name;
    Inventory_Item& record;
    engine::ObjectRef* point;     // null for the block place
    engine::ObjectRef* instance;  // null for the block place
  };
  Place place(ItemType type);
  void removePlaceItem(ItemType type);
  void attachWornObject(const Place& place);
  void equip(const Place& place);
  void consume();

  void EraseItem(int slotIndex);
  void SelectItem(int itemIndex);
  void DefaultCurrentSelection();
  void toggleWindow(bool fromInventoryButton);

  void refreshSlots();
  void refreshEquipmentLabels();
  void refreshTooltip();
  void refreshEquippedIcons();

  void loadSlots();
  void loadPlaces();

  Inventory_Item selectionRecord;
  InventoryLinks* characterLinks = nullptr;
  Item_Database* itemDatabse = nullptr;
  ScriptManager* scriptManager = nullptr;
};

}  // namespace game
