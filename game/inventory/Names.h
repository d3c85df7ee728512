#pragma once
// The inventory's names in one place: the objects it finds, the window's marks and texts, and
// the sounds and cues it plays.

#include "game/frame/Names.h"

namespace game::inventory::names {

// Scene objects the item components find.
inline constexpr const char* databaseObject = "ItemDatabase";
inline constexpr const char* databaseTag = "ItemDatabase";

// The child of a slot element that marks the selected slot.
inline constexpr const char* selectedSlotMark = "Selected";

// The selection record while nothing is selected, and the tooltip of an empty slot.
inline constexpr const char* noSelectionName = "Null";
inline constexpr const char* noSelectionDescription = "Please make a selection from the inventory above.";

namespace sounds {
inline constexpr const char* open = frame::names::sounds::windowOpen;
inline constexpr const char* close = frame::names::sounds::windowClose;
inline constexpr const char* slotPress = frame::names::sounds::tick;
// What cannot be done (equipping into a held place): the same tick a loot box gives for an item
// the inventory has no room for.
inline constexpr const char* refused = slotPress;
inline constexpr const char* equip = "Inventory_Equip";
inline constexpr const char* consumable = "Inventory_Consumable";
inline constexpr const char* remove = "Inventory_Delete";
inline constexpr const char* collect = "CollectItem";
}  // namespace sounds

namespace cues {
inline constexpr const char* inventoryWindowOpen = "InventoryWindow_Open";
inline constexpr const char* inventoryWindowClose = "InventoryWindow_Close";
inline constexpr const char* inventoryButtonOpen = "InventoryButton_Open";
inline constexpr const char* inventoryButtonClose = "InventoryButton_Close";
inline constexpr const char* moveLeftOpen = "MoveLeftButton_Open";
inline constexpr const char* moveLeftClose = "MoveLeftButton_Close";
inline constexpr const char* moveRightOpen = "MoveRightButton_Open";
inline constexpr const char* moveRightClose = "MoveRightButton_Close";
inline constexpr const char* jumpOpen = "JumpButton_Open";
inline constexpr const char* jumpClose = "JumpButton_Close";
inline constexpr const char* healthAdd = "HealthBar_Add";
inline constexpr const char* pickupShrink = "Block_Pickup_Shrink";
}  // namespace cues

}  // namespace game::inventory::names
