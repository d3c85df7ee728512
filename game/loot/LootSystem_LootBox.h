#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class AudioSource;
}

namespace game {

class Item_Database;
class ScriptManager;

// One loot box: its item slots, drawn with the scene's seeded random when the world loads, and
// the shrink that removes it once the loot window has taken its last item. The box's own audio
// source is its chime, which fades out as the box shrinks.
class LootSystem_LootBox : public engine::Component {
 public:
  // Items still in the box; the loot window lowers it by one per item taken.
  int lootAmountInitial = 0;
  // One item id per slot; 0 marks a slot whose item was taken.
  std::vector<int> itemIds;

  // The units slot `slot` hands out: a random stack of a block item (see loot::blockDrawBelow),
  // else 1; 0 for a taken slot. Drawn the first time the slot's item is asked about, so that the
  // window can show it before the item is taken, and drawn again when the slot's item changes.
  int UnitsAt(size_t slot);
  // The slot's item was taken: the slot is empty and its units are forgotten.
  void TakeSlot(size_t slot);

  int LootAmount() const { return lootAmount; }
  void LootAmount(int amount) { lootAmount = amount; }
  std::vector<int>& ItemIDS() { return itemIds; }
  const std::vector<int>& ItemIDS() const { return itemIds; }

  // Draws the number of slots.
  void onCreate() override;
  // Draws the slots' items, once the item table is complete.
  void onStart() override;
  // The box is empty: it shrinks, its sparkles stop, its chime fades and it is removed
  // loot::shrinkSeconds later.
  void LootBoxShrink();

  // The slots are drawn when the box is made: a scene has nothing to set.
  static void reflect(engine::TypeBuilder<LootSystem_LootBox>& b) {
    b.op("LootBoxShrink", &LootSystem_LootBox::LootBoxShrink);
  }

 private:
  // Fades the chime each frame while the box shrinks: a routine, so that the many boxes
  // waiting to be found cost nothing per frame.
  engine::Routine fadeChime();

  // The units drawn for each slot, with the item they were drawn for.
  struct Units {
    int itemId = 0;
    int units = 0;
  };
  std::vector<Units> drawnUnits;

  int lootAmount = 0;
  bool lowerChime = false;
  Item_Database* itemsDatabase = nullptr;
  ScriptManager* scriptManager = nullptr;
  engine::AudioSource* chime = nullptr;
};

}  // namespace game
