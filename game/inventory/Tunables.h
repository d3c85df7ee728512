#pragma once
// The inventory's numbers: its slots, their stacks, and the glide of a collected pick-up.

namespace game::inventory::tunables {

// Slots in the inventory window; the save keeps exactly this many.
inline constexpr int slotCount = 27;
// Units of one stackable item that share a slot.
inline constexpr int stackLimit = 64;

// A collected pick-up glides into the character at this speed (units per second) and is gone
// this long after it was collected.
inline constexpr float pickupGlideSpeed = 5.0f;
inline constexpr double pickupLifetime = 1.0;

}  // namespace game::inventory::tunables
