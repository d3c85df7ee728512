#pragma once

namespace game {

// What the inventory does to the rest of the character, at the moments it does it: while the
// window is open the character stands still and the camera holds its close-up, the inventory
// button ends block editing, and a health pack heals. The character's own component supplies
// it, so the inventory knows none of those parts.
class InventoryLinks {
 public:
  virtual ~InventoryLinks() = default;

  // Every frame, with whether the window is open.
  virtual void windowShown(bool open) = 0;
  virtual void endBlockEditing() = 0;
  // Fills the health up; false when there is nothing to heal, and the pack stays.
  virtual bool healFully() = 0;
};

}  // namespace game
