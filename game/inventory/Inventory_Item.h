#pragma once
#include <memory>
#include <string>

#include "engine/core/TypeRegistry.h"

namespace engine {
class Sprite;
class Prefab;
class Resources;
}  // namespace engine

namespace game {

// The equipment place an item goes to, or consumable.
enum class ItemType : int32_t { head = 0, torso = 1, rightHand = 2, leftHand = 3, block = 4, consumable = 5 };

// One item record: database entries, slot records, equipment records and the selection all use
// it. An empty record has itemID 0 (and slotAmount 0: every operation changes both together).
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

  Inventory_Item() = default;
  // A full record; the icon and the worn-object template are the resources at the path `name`,
  // each left empty when there is none.
  Inventory_Item(engine::Resources& resources, std::string name, std::string desc, int32_t id, int32_t amount,
                 float hardness, bool canStack, int32_t destRating, ItemType type);

  bool isEmpty() const { return itemID == 0; }
  // The emptying rule: no name, description, icon or template, type head, id, amount and rating 0.
  void makeEmpty();
  // What moves with an item from record to record (into a slot, into a place): everything but
  // the block hardness, which is always read from the database.
  void copyItemFrom(const Inventory_Item& other);

  static void reflect(engine::RecordBuilder<Inventory_Item>& b) {
    b.field("itemName", &Inventory_Item::itemName).field("itemDesc", &Inventory_Item::itemDesc);
    b.field("itemID", &Inventory_Item::itemID).field("slotAmount", &Inventory_Item::slotAmount);
    b.field("stackable", &Inventory_Item::stackable).field("destroyRating", &Inventory_Item::destroyRating);
    b.field("blockHardness", &Inventory_Item::blockHardness).field("itemType", &Inventory_Item::itemType);
  }
};

}  // namespace game
