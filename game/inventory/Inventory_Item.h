#pragma once
#include <memory>
#include <string>

#include "engine/core/TypeRegistry.h"

namespace engine {
class Sprite;
class Prefab;
}  // namespace engine

namespace game {

// The equipment place an item goes to, or consumable.
enum class ItemType : int32_t { head = 0, torso = 1, rightHand = 2, leftHand = 3, block = 4, consumable = 5 };

// One item record: database entries, slot records, equipment records and the selection all use
// it. An empty record has itemID 0.
struct Inventory_Item {
  std::string itemName;
  std::string itemDesc;
  int32_t itemID = 0;
  int32_t slotAmount = 0;
  bool stackable = false;
  int32_t destroyRating = 0;
  float blockHardness = 0;
  ItemType itemType = ItemType::head;
  std::shared_ptr<engine::Sprite> itemIcon;
  std::shared_ptr<engine::Prefab> physicalItem;

  static void reflect(engine::RecordBuilder<Inventory_Item>& b) {
    b.field("itemName", &Inventory_Item::itemName).field("itemDesc", &Inventory_Item::itemDesc);
    b.field("itemID", &Inventory_Item::itemID).field("slotAmount", &Inventory_Item::slotAmount);
    b.field("stackable", &Inventory_Item::stackable).field("destroyRating", &Inventory_Item::destroyRating);
    b.field("blockHardness", &Inventory_Item::blockHardness).field("itemType", &Inventory_Item::itemType);
  }
};

}  // namespace game
