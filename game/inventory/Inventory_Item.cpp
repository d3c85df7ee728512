/*
 * Builds, empties and copies item records, keeping id and amount in step so that an emptied record
 * reads as empty.
 */
#include "game/inventory/Inventory_Item.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"

namespace game {

Inventory_Item::Inventory_Item(engine::Resources& resources, std::string name, std::string desc, int32_t id,
                               int32_t amount, float hardness, bool canStack, int32_t destRating, ItemType type)
    : itemName(std::move(name)),
      itemDesc(std::move(desc)),
      itemID(id),
      slotAmount(amount),
      stackable(canStack),
      destroyRating(destRating),
      blockHardness(hardness),
      itemType(type) {
  // Both loads use the member, because the parameter `name` was moved from above and no longer
  // reliably holds the text.
  itemIcon = resources.load<engine::Sprite>(itemName);
  physicalItem = resources.load<engine::Prefab>(itemName);
}

// The block hardness keeps its old value.
void Inventory_Item::makeEmpty() {
  itemName.clear();
  itemDesc.clear();
  itemIcon.reset();
  physicalItem.reset();
  destroyRating = 0;
  itemType = ItemType::head;
  itemID = 0;
  slotAmount = 0;
  stackable = false;
}

// Icon and template are shared with the source, not duplicated: each copied pointer adds an owner.
void Inventory_Item::copyItemFrom(const Inventory_Item& other) {
  itemName = other.itemName;
  itemDesc = other.itemDesc;
  itemIcon = other.itemIcon;
  destroyRating = other.destroyRating;
  itemType = other.itemType;
  itemID = other.itemID;
  physicalItem = other.physicalItem;
  slotAmount = other.slotAmount;
  stackable = other.stackable;
}

}  // namespace game
