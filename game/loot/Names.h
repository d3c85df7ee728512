#pragma once
// The names of loot boxes and the loot window in one place: what the loot components look up,
// and the sounds and cues they play. An item the inventory has no room for stays in the box
// with the inventory's refusal tick (inventory/Names.h).
#include <cstddef>

namespace game::loot::names {

// A scene object is a loot box by this name alone, whatever its tag.
inline constexpr const char* boxName = "LootBox";
// The lid of a box is its child 1; its particle systems are children 2 (sparkles while open)
// and 3 (the glow).
inline constexpr size_t lidChild = 1;
// The image showing the item's icon is child 0 of each loot button, the label under it with
// the units the button hands out child 1.
inline constexpr size_t iconChild = 0;
inline constexpr size_t amountChild = 1;
// Loot buttons in the window.
inline constexpr int buttonCount = 5;

namespace sounds {
inline constexpr const char* open = "LootBox_Open";
inline constexpr const char* takeItem = "LootBox_TakeItem";
}  // namespace sounds

namespace cues {
inline constexpr const char* windowEnlarge = "LootWindow_Enlarge";
inline constexpr const char* windowShrink = "LootWindow_Shrink";
inline constexpr const char* lidOpen = "LootBoxTop_Open";
inline constexpr const char* lidClose = "LootBoxTop_Close";
inline constexpr const char* boxShrink = "LootBox_Shrink";
inline constexpr const char* buttonShrink = "LootButton_Shrink";
}  // namespace cues

}  // namespace game::loot::names
