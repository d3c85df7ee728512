/*
 * Turns a trigger contact into a unit in the inventory. Collect matches the touched object's name
 * against the database and asks the inventory to add the item; success leads to takeIn, while a
 * refusal puts the object on a waiting list that onFrame retries until there is room or the
 * contact ends. The pointers found in onCreate are used unchecked afterwards.
 */
#include "game/inventory/Inventory_PickUpItem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Systems.h"
#include "game/frame/ScriptManager.h"
#include "game/frame/SoundManager.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/Item_Database.h"
#include "game/inventory/Names.h"
#include "game/inventory/Tunables.h"

namespace game {

void Inventory_PickUpItem::onCreate() {
  const std::string where = gameObject().name() + "/Inventory_PickUpItem: ";
  if (engine::GameObject* database = systems().world.findWithTag(inventory::names::databaseTag))
    itemDatabase = database->getComponent<Item_Database>();
  if (!itemDatabase) throw engine::ContentError(where + "no object tagged \"ItemDatabase\" with an Item_Database");
  inventory = gameObject().getComponent<Inventory>();
  if (!inventory) throw engine::ContentError(where + "no Inventory on the same object");
  scriptManager = &ScriptManager::hub(systems());
}

void Inventory_PickUpItem::onTriggerEnter(engine::Collider& other) { Collect(other.gameObject()); }

void Inventory_PickUpItem::onTriggerExit(engine::Collider& other) {
  // Wrapped in a handle so that it can be compared with the stored ones.
  const engine::ObjectRef gone(&other.gameObject());
  std::erase(waitingForRoom, gone);
}

// Item names are unique: at most one record matches, and an object of no item's name is ignored.
void Inventory_PickUpItem::Collect(engine::GameObject& pickup) {
  // The match is exact: an object named "Sword" is collected, one named "Sword 2" is not.
  for (const Inventory_Item& record : itemDatabase->itemsDatabase) {
    if (record.itemName != pickup.name()) continue;
    // A result equal to the slot count is treated as no room: with 27 slots, 27 makes the pick-up
    // wait.
    if (inventory->AddItem(record.itemID) == static_cast<int>(inventory->items.size())) {
      const engine::ObjectRef ref(&pickup);
      // A waiting pick-up comes through here again on each retry, so without this test the list
      // would grow every frame.
      if (std::find(waitingForRoom.begin(), waitingForRoom.end(), ref) == waitingForRoom.end())
        waitingForRoom.push_back(ref);
      return;
    }
    takeIn(pickup);
    return;
  }
}

// Switching the colliders off ends the contact at once (onTriggerExit may run inside this call).
// The body goes too: from now on the glide moves the pick-up, not gravity.
void Inventory_PickUpItem::takeIn(engine::GameObject& pickup) {
  if (auto* animator = pickup.getComponent<engine::Animator>()) {
    animator->setEnabled(true);
    animator->play(inventory::names::cues::pickupShrink);
  }
  for (engine::Collider* collider : pickup.getComponents<engine::Collider>()) collider->setEnabled(false);
  if (auto* body = pickup.getComponent<engine::Rigidbody>()) body->setEnabled(false);
  // Only one pick-up glides at a time: a newer one takes over the handle, and the earlier one
  // stays where it is until its own timed removal.
  itemGO = &pickup;
  // Left in the list, it would be collected again next frame and add a second unit, since the
  // object still exists until its delayed removal.
  std::erase(waitingForRoom, itemGO);
  systems().world.destroy(pickup, inventory::tunables::pickupLifetime);
  scriptManager->soundManager->PlaySoundOnce(inventory::names::sounds::collect);
}

void Inventory_PickUpItem::onFrame() {
  Glide();
  if (waitingForRoom.empty()) return;
  // Collecting changes the list (the contact ends): walk a copy.
  const std::vector<engine::ObjectRef> waiting = waitingForRoom;
  for (const engine::ObjectRef& ref : waiting)
    if (engine::GameObject* pickup = ref.get()) Collect(*pickup);
  std::erase_if(waitingForRoom, [](const engine::ObjectRef& ref) { return !ref; });
}

void Inventory_PickUpItem::Glide() {
  engine::GameObject* item = itemGO.get();
  if (!item) return;
  const engine::Vec3 from = item->transform().position();
  const engine::Vec3 to = transform().position();
  const float step = inventory::tunables::pickupGlideSpeed * systems().time.deltaTime;
  const float distance = glm::distance(from, to);
  // With a step of 0.1 and 2 units to go, it moves 0.05 of the way. The last step lands exactly on
  // the character, and a distance of 0 never reaches the division.
  item->transform().setPosition(distance <= step ? to : from + (to - from) * (step / distance));
}

}  // namespace game
