#pragma once
// The numbers of loot boxes and the loot window: what a box holds, and how it goes.

namespace game::loot::tunables {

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

}  // namespace game::loot::tunables
