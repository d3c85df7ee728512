#pragma once
// The items of the game: the item table the database is built from, and the items the
// character's parts single out.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/inventory/Inventory_Item.h"

namespace game::inventory::items {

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

}  // namespace game::inventory::items
