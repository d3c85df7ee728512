#pragma once
// Loot boxes and the loot window in one place: the names the loot components look up, the
// sounds and cues they play, and their numbers.
#include <cstddef>

namespace game::loot {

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

// A box holds from 1 up to (not including) this many item slots, drawn when it is made.
inline constexpr int minSlots = 1;
inline constexpr int slotsBelow = 5;
// A block item comes as a stack: before each unit r is drawn from 1 up to (not including) this,
// and the unit is added while fewer than r were added, so 1 to 31 units, about 6.7 on average.
inline constexpr int blockDrawBelow = 32;

// An emptied box shrinks and is removed this many seconds later.
inline constexpr double shrinkSeconds = 3.0;
// The chime's volume falls by this much per second once the box shrinks: silent within 0.2 s.
inline constexpr float chimeFadePerSecond = 5;

namespace sounds {
inline constexpr const char* open = "LootBox_Open";
inline constexpr const char* takeItem = "LootBox_TakeItem";
// An item, or the part of a block stack, the inventory has no room for stays in the box, with
// the inventory's refusal tick.
inline constexpr const char* refused = "Inventory_SlotPress";
}  // namespace sounds

namespace cues {
inline constexpr const char* windowEnlarge = "LootWindow_Enlarge";
inline constexpr const char* windowShrink = "LootWindow_Shrink";
inline constexpr const char* lidOpen = "LootBoxTop_Open";
inline constexpr const char* lidClose = "LootBoxTop_Close";
inline constexpr const char* boxShrink = "LootBox_Shrink";
inline constexpr const char* buttonShrink = "LootButton_Shrink";
}  // namespace cues

}  // namespace game::loot
