#pragma once
// The items of the game and the inventory's numbers and names, in one place: the item table the
// database is built from, the slot count and stack limit, and the objects, sounds, cues and
// texts the inventory looks up or shows.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/inventory/Inventory_Item.h"

namespace game::items {

// Slots in the inventory window; the save keeps exactly this many.
inline constexpr int slotCount = 27;
// Units of one stackable item that share a slot.
inline constexpr int stackLimit = 64;

// One row of the item table. The name is also the resource path of the item's icon, worn-object
// template and (for blocks) material.
struct ItemSpec {
  int32_t id;
  std::string_view name;
  std::string_view description;
  float blockHardness;
  bool stackable;
  int32_t destroyRating;
  ItemType type;
};

// In id order: the item of id k is row k - 1.
inline constexpr std::array<ItemSpec, 9> table{{
    {1, "Grass Block", "A block of grass.", 1.5f, true, 0, ItemType::block},
    {2, "Sword", "A shiny sword.", 0, false, 5, ItemType::rightHand},
    {3, "Torch", "A torch for the dark.", 0, false, 1, ItemType::leftHand},
    {4, "Stone Block", "A block of stone.", 8, true, 0, ItemType::block},
    {5, "Wood Block", "A block of wood.", 3, true, 0, ItemType::block},
    {6, "Leaves", "Leaves off a tree.", 0.6f, true, 0, ItemType::block},
    {7, "Chest Plate", "A shiny Chest Plate.", 0, false, 0, ItemType::torso},
    {8, "Helmet", "A shiny Helmet.", 0, false, 0, ItemType::head},
    {9, "Health Pack", "Heal yourself!", 0, false, 0, ItemType::consumable},
}};

inline constexpr int32_t healthPackId = 9;
// A left-hand item of this name changes the character's run and idle animations.
inline constexpr std::string_view torchName = "Torch";

// Scene objects the item components find.
inline constexpr const char* databaseObject = "ItemDatabase";
inline constexpr const char* databaseTag = "ItemDatabase";

// A collected pick-up glides into the character at this speed (units per second) and is gone
// this long after it was collected.
inline constexpr float pickupGlideSpeed = 5.0f;
inline constexpr double pickupLifetime = 1.0;

// The child of a slot element that marks the selected slot.
inline constexpr const char* selectedSlotMark = "Selected";

// The selection record while nothing is selected, and the tooltip of an empty slot.
inline constexpr const char* noSelectionName = "Null";
inline constexpr const char* noSelectionDescription = "Please make a selection from the inventory above.";

namespace sounds {
inline constexpr const char* open = "Inventory_Open";
inline constexpr const char* close = "Inventory_Close";
inline constexpr const char* slotPress = "Inventory_SlotPress";
// What cannot be done (equipping into a held place): the same tick a loot box gives for an item
// the inventory has no room for.
inline constexpr const char* refused = "Inventory_SlotPress";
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

}  // namespace game::items
