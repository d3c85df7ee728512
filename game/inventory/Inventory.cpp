#include "game/inventory/Inventory.h"

#include <cassert>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/runtime/Systems.h"
#include "game/frame/ScriptManager.h"
#include "game/frame/SoundManager.h"
#include "game/inventory/InventoryLinks.h"
#include "game/inventory/Item_Database.h"
#include "game/inventory/Names.h"
#include "game/inventory/Tunables.h"

namespace game {

void Inventory::reflect(engine::TypeBuilder<Inventory>& b) {
  b.field("items", &Inventory::items).field("slots", &Inventory::slots);
  b.field("headPosition", &Inventory::headPosition).field("torsoPosition", &Inventory::torsoPosition);
  b.field("rightHandPosition", &Inventory::rightHandPosition).field("leftHandPosition", &Inventory::leftHandPosition);
  b.op("AddItem", &Inventory::AddItem).op("DeleteItem", &Inventory::DeleteItem);
  b.op("InventoryButton", &Inventory::InventoryButton).op("CloseButton", &Inventory::CloseButton);
  b.op("SlotPress", &Inventory::SlotPress).op("UseItem", &Inventory::UseItem);
  b.op("RemoveHeadItem", &Inventory::RemoveHeadItem).op("RemoveTorsoItem", &Inventory::RemoveTorsoItem);
  b.op("RemoveRightHandItem", &Inventory::RemoveRightHandItem).op("RemoveLeftHandItem", &Inventory::RemoveLeftHandItem);
  b.op("RemoveBlockItem", &Inventory::RemoveBlockItem);
  b.op("SaveInventoryItems", &Inventory::SaveInventoryItems).op("LoadInventoryItems", &Inventory::LoadInventoryItems);
}

void Inventory::onCreate() {
  // The save keeps exactly this many slots, and the window shows one element per slot.
  const std::string where = gameObject().name() + "/Inventory: ";
  if (items.size() != static_cast<size_t>(inventory::tunables::slotCount))
    throw engine::ContentError(where + "items holds " + std::to_string(items.size()) + " records, not " +
                               std::to_string(inventory::tunables::slotCount));
  if (slots.size() != items.size())
    throw engine::ContentError(where + "slots holds " + std::to_string(slots.size()) + " elements for " +
                               std::to_string(items.size()) + " records");
  characterLinks = gameObject().getComponent<InventoryLinks>();
  if (engine::GameObject* database = systems().world.find(inventory::names::databaseObject))
    itemDatabse = database->getComponent<Item_Database>();
  if (!itemDatabse) throw engine::ContentError(where + "no object \"ItemDatabase\" with an Item_Database");
  scriptManager = &ScriptManager::hub(systems());
}

// The database is complete by now: every creation hook of the scene has run.
void Inventory::onStart() {
  LoadInventoryItems();
  DefaultCurrentSelection();
}

int Inventory::AddItem(int itemID) {
  const Inventory_Item* item = itemDatabse->byId(itemID);
  // Every stack is tried before any free slot: a unit joins a stack further down rather than
  // start one further up. Stackability is the database's, not the slot record's.
  if (item && item->stackable)
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].itemID == itemID && items[i].slotAmount < inventory::tunables::stackLimit) {
        ++items[i].slotAmount;
        return static_cast<int>(i);
      }
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].slotAmount == 0) {
      if (item) items[i].copyItemFrom(*item);
      return static_cast<int>(i);
    }
  return static_cast<int>(items.size());
}

// The test reads the selection, the change goes to the slot at its index: after a slot press
// both are the same record, before one the selection is empty and nothing happens.
void Inventory::DeleteItem() {
  if (selectedItem->slotAmount <= 0) return;
  scriptManager->soundManager->PlaySoundOnce(inventory::names::sounds::remove);
  Inventory_Item& slot = items[static_cast<size_t>(selectedItemIndex)];
  if (selectedItem->slotAmount == 1) slot.makeEmpty();
  else --slot.slotAmount;
}

void Inventory::useOneBlockItem() {
  Inventory_Item& item = currentBlockItem;
  if (item.slotAmount > 1) {
    --item.slotAmount;
  } else if (item.slotAmount == 1) {
    // Emptied as a used-up place is: the destroy rating stays as it was.
    const int32_t rating = item.destroyRating;
    item.makeEmpty();
    item.destroyRating = rating;
  }
}

void Inventory::EraseItem(int slotIndex) {
  assert(slotIndex >= 0 && slotIndex < static_cast<int>(items.size()));
  items[static_cast<size_t>(slotIndex)].makeEmpty();
}

}  // namespace game
