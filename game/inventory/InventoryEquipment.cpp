// Equipment and item use of Inventory: moving the selected slot into its place with the worn
// object, using up health packs, and taking equipment off again.
#include <cassert>

#include "engine/core/Engine.h"
#include "engine/runtime/Systems.h"
#include "engine/scene/Prefab.h"
#include "game/frame/ScriptManager.h"
#include "game/frame/SoundManager.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryLinks.h"
#include "game/inventory/ItemTable.h"
#include "game/inventory/Names.h"

namespace game {

Inventory::Place Inventory::place(ItemType type) {
  assert(type != ItemType::consumable);
  switch (type) {
    case ItemType::head: return {"head", currentHeadItem, &headPosition, &headItemInstance};
    case ItemType::torso: return {"torso", currentTorsoItem, &torsoPosition, &torsoItemInstance};
    case ItemType::rightHand: return {"right hand", currentRightHandItem, &rightHandPosition, &rightHandItemInstance};
    case ItemType::leftHand: return {"left hand", currentLeftHandItem, &leftHandPosition, &leftHandItemInstance};
    case ItemType::block:
    case ItemType::consumable: break;
  }
  return {"block", currentBlockItem, nullptr, nullptr};
}

void Inventory::UseItem() {
  if (selectedItem->slotAmount <= 0) return;
  if (selectedItem->itemType == ItemType::consumable) consume();
  else equip(place(selectedItem->itemType));
}

// A held item is never swapped: the player takes it off first, told so by the refusal's tick.
void Inventory::equip(const Place& p) {
  if (!p.record.isEmpty()) {
    scriptManager->soundManager->PlaySoundOnce(inventory::names::sounds::refused);
    return;
  }
  scriptManager->soundManager->PlaySoundOnce(inventory::names::sounds::equip);
  p.record.copyItemFrom(items[static_cast<size_t>(selectedItemIndex)]);
  EraseItem(selectedItemIndex);
  attachWornObject(p);
}

// The worn object hangs at the place's attachment point, with the point's world placement, and
// follows it from then on.
void Inventory::attachWornObject(const Place& p) {
  if (!p.point || !p.record.physicalItem) return;
  engine::GameObject* point = p.point->get();
  if (!point) return;
  engine::Transform& at = point->transform();
  *p.instance = &systems().world.instantiate(*p.record.physicalItem, at.position(), at.rotation(), &at);
}

void Inventory::consume() {
  scriptManager->soundManager->PlaySoundOnce(inventory::names::sounds::consumable);
  if (selectedItem->itemID != inventory::items::healthPackId || !characterLinks) return;
  if (characterLinks->healFully()) DeleteItem();
}

void Inventory::RemoveHeadItem() { removePlaceItem(ItemType::head); }
void Inventory::RemoveTorsoItem() { removePlaceItem(ItemType::torso); }
void Inventory::RemoveRightHandItem() { removePlaceItem(ItemType::rightHand); }
void Inventory::RemoveLeftHandItem() { removePlaceItem(ItemType::leftHand); }
void Inventory::RemoveBlockItem() { removePlaceItem(ItemType::block); }

// Units go back one by one, onto existing stacks first. Units that find no slot are not lost:
// they stay in the place, and so does the worn object while any unit is left.
void Inventory::removePlaceItem(ItemType type) {
  scriptManager->soundManager->PlaySoundOnce(inventory::names::sounds::slotPress);
  const Place p = place(type);
  if (p.record.isEmpty()) return;
  const int units = p.record.slotAmount;
  int returned = 0;
  // Once a unit finds no room no later one of the same item will.
  while (returned < units && AddItem(p.record.itemID) < static_cast<int>(items.size())) ++returned;
  if (returned < units) {
    p.record.slotAmount = units - returned;
    return;
  }
  p.record.makeEmpty();
  if (!p.instance) return;
  if (engine::GameObject* worn = p.instance->get()) systems().world.destroy(*worn);
  *p.instance = {};
}

}  // namespace game
