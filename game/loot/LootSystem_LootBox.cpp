/*
 * Fills a loot box, copies its contents out or takes them back, and removes it once emptied.
 * onCreate draws the slot count and leaves the ids at 0; DrawItems fills them later.
 * RestoreContents sets the same itemsDrawn flag, so a draw that comes after it leaves the restored
 * ids alone. LootBoxShrink starts the cue, the chime's fade and the delayed removal together.
 */
#include "game/loot/LootSystem_LootBox.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/runtime/Systems.h"
#include "game/frame/AnimationManager.h"
#include "game/frame/ScriptManager.h"
#include "game/inventory/Item_Database.h"
#include "game/inventory/Names.h"
#include "game/loot/Names.h"
#include "game/loot/Tunables.h"

namespace game {

void LootSystem_LootBox::onCreate() {
  if (engine::GameObject* database = systems().world.find(inventory::names::databaseObject))
    itemsDatabase = database->getComponent<Item_Database>();
  if (!itemsDatabase)
    throw engine::ContentError(gameObject().name() + "/LootSystem_LootBox: no object \"ItemDatabase\" with an Item_Database");
  scriptManager = &ScriptManager::hub(systems());
  chime = gameObject().getComponent<engine::AudioSource>();
  const int slots = systems().random.range(loot::tunables::minSlots, loot::tunables::slotsBelow);
  lootAmount = slots;
  lootAmountInitial = slots;
  itemIds.assign(static_cast<size_t>(slots), 0);
}

// The table's size is known only once every creation hook of the scene has run. The last item
// of the table never comes from a box (ids 1 to totalItems - 1), and a box may hold an item twice.
void LootSystem_LootBox::onStart() { DrawItems(); }

void LootSystem_LootBox::DrawItems() {
  if (itemsDrawn) return;
  itemsDrawn = true;
  // Ids start at 1 because 0 marks a taken slot: a totalItems of 10 gives ids 1 to 9.
  for (int& id : itemIds) id = systems().random.range(1, itemsDatabase->totalItems);
}

LootSystem_LootBox::Contents LootSystem_LootBox::HeldContents() const {
  // Filled by position, so the order must match Contents: lootAmount goes to slots,
  // lootAmountInitial to remaining.
  return {lootAmount, lootAmountInitial, itemIds, unitsLeft};
}

void LootSystem_LootBox::RestoreContents(Contents contents) {
  itemsDrawn = true;
  lootAmount = contents.slots;
  lootAmountInitial = contents.remaining;
  itemIds = std::move(contents.itemIds);
  unitsLeft = std::move(contents.unitsLeft);
}

int& LootSystem_LootBox::UnitsLeft(size_t slot) {
  // Only ever grows, with zeros, so units already held survive. A returned reference lasts until
  // the vector next grows or is replaced.
  if (unitsLeft.size() < itemIds.size()) unitsLeft.resize(itemIds.size(), 0);
  return unitsLeft.at(slot);
}

engine::Routine LootSystem_LootBox::fadeChime() {
  while (lowerChime && chime) {
    chime->setVolume(chime->volume() - loot::tunables::chimeFadePerSecond * systems().time.deltaTime);
    co_await engine::nextFrame();
  }
}

void LootSystem_LootBox::LootBoxShrink() {
  scriptManager->animationManager->LootBoxAnimation(loot::names::cues::boxShrink, gameObject());
  scriptManager->animationManager->LootBoxParticleStop(gameObject());
  // A second fade routine would lower the volume twice a frame, so a repeated call starts none.
  if (!lowerChime) {
    lowerChime = true;
    startRoutine(fadeChime());
  }
  systems().world.destroy(gameObject(), loot::tunables::shrinkSeconds);
}

}  // namespace game
