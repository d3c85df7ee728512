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

  // The units slot `slot` still holds: 0 until the loot window first shows or takes from it,
  // when it draws a block item's stack; what of a stack the inventory had no room for stays
  // here. Kept beside itemIds, whatever length that is given.
  int& UnitsLeft(size_t slot);

  int LootAmount() const { return lootAmount; }
  void LootAmount(int amount) { lootAmount = amount; }
  std::vector<int>& ItemIDS() { return itemIds; }
  const std::vector<int>& ItemIDS() const { return itemIds; }

  // What a box holds, for a box made again in its place to hold the same (a generated world's box
  // taken out of the scene far from the view and brought back).
  struct Contents {
    int slots = 0;
    int remaining = 0;
    std::vector<int> itemIds;
    std::vector<int> unitsLeft;
    bool operator==(const Contents&) const = default;
  };
  Contents HeldContents() const;
  // The box holds `contents` in place of its draws, and draws nothing more.
  void RestoreContents(Contents contents);

  // Draws the number of slots.
  void onCreate() override;
  // Draws the slots' items, once the item table is complete, unless they were drawn or restored.
  void onStart() override;
  // Draws the slots' items now, for a box made in a running scene: the character may walk into it
  // before its first frame. Draws nothing a second time.
  void DrawItems();
  // The box is empty: it shrinks, its sparkles stop, its chime fades and it is removed
  // loot::tunables::shrinkSeconds later.
  void LootBoxShrink();

  // The slots are drawn when the box is made: a scene has nothing to set.
  static void reflect(engine::TypeBuilder<LootSystem_LootBox>& b) {
    b.op("LootBoxShrink", &LootSystem_LootBox::LootBoxShrink);
  }

 private:
  // Fades the chime each frame while the box shrinks: a routine, so that the many boxes
  // waiting to be found cost nothing per frame.
  engine::Routine fadeChime();

  int lootAmount = 0;
  std::vector<int> unitsLeft;
  bool itemsDrawn = false;
  bool lowerChime = false;
  Item_Database* itemsDatabase = nullptr;
  ScriptManager* scriptManager = nullptr;
  engine::AudioSource* chime = nullptr;
};

}  // namespace game
