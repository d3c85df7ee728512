// The save mapping of Inventory: slots and places into the save mirror as ids and amounts, and
// back at the start of the world. Only ids and amounts are saved; everything else about an item
// comes back from the database.
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/runtime/Systems.h"
#include "engine/scene/Resources.h"
#include "game/frame/ScriptManager.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/Item_Database.h"
#include "game/inventory/Tunables.h"
#include "game/save/Data_Management.h"

namespace game {

namespace {

using Field = int32_t PlayerData::*;

// The mirror fields of slot k, at index k - 1.
constexpr Field slotIds[] = {
    &PlayerData::invId1, &PlayerData::invId2, &PlayerData::invId3, &PlayerData::invId4,
    &PlayerData::invId5, &PlayerData::invId6, &PlayerData::invId7, &PlayerData::invId8,
    &PlayerData::invId9, &PlayerData::invId10, &PlayerData::invId11, &PlayerData::invId12,
    &PlayerData::invId13, &PlayerData::invId14, &PlayerData::invId15, &PlayerData::invId16,
    &PlayerData::invId17, &PlayerData::invId18, &PlayerData::invId19, &PlayerData::invId20,
    &PlayerData::invId21, &PlayerData::invId22, &PlayerData::invId23, &PlayerData::invId24,
    &PlayerData::invId25, &PlayerData::invId26, &PlayerData::invId27};
constexpr Field slotAmounts[] = {
    &PlayerData::invAm1, &PlayerData::invAm2, &PlayerData::invAm3, &PlayerData::invAm4,
    &PlayerData::invAm5, &PlayerData::invAm6, &PlayerData::invAm7, &PlayerData::invAm8,
    &PlayerData::invAm9, &PlayerData::invAm10, &PlayerData::invAm11, &PlayerData::invAm12,
    &PlayerData::invAm13, &PlayerData::invAm14, &PlayerData::invAm15, &PlayerData::invAm16,
    &PlayerData::invAm17, &PlayerData::invAm18, &PlayerData::invAm19, &PlayerData::invAm20,
    &PlayerData::invAm21, &PlayerData::invAm22, &PlayerData::invAm23, &PlayerData::invAm24,
    &PlayerData::invAm25, &PlayerData::invAm26, &PlayerData::invAm27};
static_assert(std::size(slotIds) == inventory::tunables::slotCount && std::size(slotAmounts) == inventory::tunables::slotCount);

struct PlaceFields {
  ItemType type;
  Field id, amount;
};
// In the order the places are restored.
constexpr PlaceFields placeFields[] = {
    {ItemType::head, &PlayerData::currentHeadId, &PlayerData::currentHeadAm},
    {ItemType::torso, &PlayerData::currentTorsoId, &PlayerData::currentTorsoAm},
    {ItemType::rightHand, &PlayerData::currentRHId, &PlayerData::currentRHAm},
    {ItemType::leftHand, &PlayerData::currentLHId, &PlayerData::currentLHAm},
    {ItemType::block, &PlayerData::currentBlockId, &PlayerData::currentBlockAm},
};

// An amount a damaged save may hold, brought back to what the game can hold: none below 0, and
// above a full stack a full stack (one unit of an item that does not stack).
int32_t restorableAmount(int32_t saved, const Inventory_Item& item) {
  if (saved < 0) return 0;
  if (saved > inventory::tunables::stackLimit) return item.stackable ? inventory::tunables::stackLimit : 1;
  return saved;
}

}  // namespace

void Inventory::SaveInventoryItems() {
  PlayerData& mirror = *scriptManager->dataManagement;
  for (size_t i = 0; i < std::size(slotIds); ++i) {
    mirror.*slotIds[i] = items[i].itemID;
    mirror.*slotAmounts[i] = items[i].slotAmount;
  }
  for (const PlaceFields& f : placeFields) {
    const Inventory_Item& record = place(f.type).record;
    mirror.*f.id = record.itemID;
    mirror.*f.amount = record.slotAmount;
  }
}

// Slots are rebuilt by adding units, so they repack: items fill the slots from the first in the
// order of the saved slots, and units of a stackable item merge into its first stacks.
void Inventory::LoadInventoryItems() {
  loadSlots();
  loadPlaces();
}

// A damaged or foreign save may hold any number: an id the database does not know is skipped,
// and an amount is held to a full stack, so restoring never runs away.
void Inventory::loadSlots() {
  const PlayerData& mirror = *scriptManager->dataManagement;
  for (size_t i = 0; i < std::size(slotIds); ++i) {
    const int32_t id = mirror.*slotIds[i];
    if (id == 0) continue;
    const std::string slot = "inventory slot " + std::to_string(i + 1);
    const Inventory_Item* item = itemDatabse->byId(id);
    if (!item) {
      systems().log.warning("the save holds unknown item id " + std::to_string(id) + " in " + slot + "; skipped");
      continue;
    }
    const int32_t saved = mirror.*slotAmounts[i];
    const int32_t amount = restorableAmount(saved, *item);
    if (amount != saved)
      systems().log.warning("the save holds " + std::to_string(saved) + " " + item->itemName + " in " + slot +
                             "; restored " + std::to_string(amount));
    for (int32_t n = 0; n < amount; ++n) (void)AddItem(id);
  }
}

// A place with no units left holds nothing, rather than an item out of thin air.
void Inventory::loadPlaces() {
  const PlayerData& mirror = *scriptManager->dataManagement;
  for (const PlaceFields& f : placeFields) {
    const int32_t id = mirror.*f.id;
    if (id == 0) continue;
    const Place p = place(f.type);
    const Inventory_Item* item = itemDatabse->byId(id);
    if (!item) {
      systems().log.warning("the save holds unknown item id " + std::to_string(id) + " in the " + p.name +
                             " place; left empty");
      continue;
    }
    const int32_t saved = mirror.*f.amount;
    const int32_t amount = restorableAmount(saved, *item);
    if (amount != saved || amount == 0)
      systems().log.warning("the save holds " + std::to_string(saved) + " " + item->itemName + " in the " + p.name +
                             " place; " + (amount == 0 ? std::string("left empty") : "restored " + std::to_string(amount)));
    if (amount == 0) continue;
    p.record = Inventory_Item(systems().resources, item->itemName, item->itemDesc, item->itemID,
                              amount, item->blockHardness, item->stackable, item->destroyRating, item->itemType);
    attachWornObject(p);
  }
}

}  // namespace game
