#include "game/loot/LootSystem_LootBox.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/runtime/Systems.h"
#include "game/frame/AnimationManager.h"
#include "game/frame/ScriptManager.h"
#include "game/inventory/ItemTable.h"
#include "game/inventory/Item_Database.h"
#include "game/loot/Tunables.h"

namespace game {

void LootSystem_LootBox::onCreate() {
  if (engine::GameObject* database = systems().world.find(items::databaseObject))
    itemsDatabase = database->getComponent<Item_Database>();
  if (!itemsDatabase)
    throw engine::ContentError(gameObject().name() + "/LootSystem_LootBox: no object \"ItemDatabase\" with an Item_Database");
  scriptManager = &ScriptManager::hub(engine());
  chime = gameObject().getComponent<engine::AudioSource>();
  const int slots = systems().random.range(loot::minSlots, loot::slotsBelow);
  lootAmount = slots;
  lootAmountInitial = slots;
  itemIds.assign(static_cast<size_t>(slots), 0);
}

// The table's size is known only once every creation hook of the scene has run. The last item
// of the table never comes from a box (ids 1 to totalItems - 1), and a box may hold an item twice.
void LootSystem_LootBox::onStart() {
  for (int& id : itemIds) id = systems().random.range(1, itemsDatabase->totalItems);
}

int LootSystem_LootBox::UnitsAt(size_t slot) {
  const int id = slot < itemIds.size() ? itemIds[slot] : 0;
  const Inventory_Item* item = itemsDatabase->byId(id);
  if (!item) return 0;
  if (drawnUnits.size() < itemIds.size()) drawnUnits.resize(itemIds.size());
  Units& drawn = drawnUnits[slot];
  if (drawn.itemId == id) return drawn.units;
  drawn = {id, 1};
  // r is drawn again before every unit, the first included, so the first unit always comes.
  if (item->itemType == ItemType::block)
    for (drawn.units = 0; drawn.units < systems().random.range(1, loot::blockDrawBelow);) ++drawn.units;
  return drawn.units;
}

void LootSystem_LootBox::TakeSlot(size_t slot) {
  if (slot < itemIds.size()) itemIds[slot] = 0;
  if (slot < drawnUnits.size()) drawnUnits[slot] = {};
}

engine::Routine LootSystem_LootBox::fadeChime() {
  while (lowerChime && chime) {
    chime->setVolume(chime->volume() - loot::chimeFadePerSecond * systems().time.deltaTime);
    co_await engine::nextFrame();
  }
}

void LootSystem_LootBox::LootBoxShrink() {
  scriptManager->animationManager->LootBoxAnimation(loot::cues::boxShrink, gameObject());
  scriptManager->animationManager->LootBoxParticleStop(gameObject());
  if (!lowerChime) {
    lowerChime = true;
    startRoutine(fadeChime());
  }
  systems().world.destroy(gameObject(), loot::shrinkSeconds);
}

}  // namespace game
