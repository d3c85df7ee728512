#include "game/loot/LootSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Systems.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/AnimationManager.h"
#include "game/frame/Names.h"
#include "game/frame/ScriptManager.h"
#include "game/frame/SoundManager.h"
#include "game/frame/UIManager.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/Item_Database.h"
#include "game/inventory/Names.h"
#include "game/inventory/Tunables.h"
#include "game/loot/LootSystem_LootBox.h"
#include "game/loot/Names.h"
#include "game/loot/Tunables.h"

namespace game {

void LootSystem::reflect(engine::TypeBuilder<LootSystem>& b) {
  b.op("LootButton1", &LootSystem::LootButton1).op("LootButton2", &LootSystem::LootButton2);
  b.op("LootButton3", &LootSystem::LootButton3).op("LootButton4", &LootSystem::LootButton4);
  b.op("LootButton5", &LootSystem::LootButton5);
}

void LootSystem::onCreate() {
  const std::string where = gameObject().name() + "/LootSystem: ";
  if (engine::GameObject* character = systems().world.find(frame::names::character))
    inventory = character->getComponent<Inventory>();
  if (!inventory) throw engine::ContentError(where + "no object \"Character\" with an Inventory");
  if (engine::GameObject* database = systems().world.find(inventory::names::databaseObject))
    itemsDatabase = database->getComponent<Item_Database>();
  if (!itemsDatabase) throw engine::ContentError(where + "no object \"ItemDatabase\" with an Item_Database");
  scriptManager = &ScriptManager::hub(systems());
}

void LootSystem::onFrame() {
  for (const engine::ObjectRef& ref : scriptManager->uiManager->lootButtons) {
    engine::GameObject* button = ref.get();
    if (!button || button->activeInHierarchy()) continue;
    if (auto* animator = button->getComponent<engine::Animator>()) animator->setEnabled(false);
    button->transform().setLocalScale({1, 1, 1});
  }
}

void LootSystem::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& box = other.gameObject();
  if (box.name() != loot::names::boxName || !box.getComponent<LootSystem_LootBox>()) return;
  if (std::find(boxesInside.begin(), boxesInside.end(), engine::ObjectRef(&box)) == boxesInside.end())
    boxesInside.emplace_back(&box);
  engine::GameObject* current = currentLootBoxTransform.get();
  if (!current) return openWindow(box);
  // Walking from one box into one it touches: the open window turns to the new box.
  if (current != &box) closeLid(*current);
  showBox(box);
}

// Leaving a box other than the one shown keeps the window as it is; leaving the shown one turns
// the window to another box the character still stands in, or closes it. A box removed while
// the character stands in it is left too: its trigger ends its contacts as it goes.
void LootSystem::onTriggerExit(engine::Collider& other) {
  engine::GameObject& box = other.gameObject();
  if (box.name() != loot::names::boxName) return;
  std::erase_if(boxesInside, [&](const engine::ObjectRef& ref) { return !ref || ref.get() == &box; });
  engine::GameObject* current = currentLootBoxTransform.get();
  if (current && current != &box) return;
  if (engine::GameObject* next = lastBoxInside()) {
    if (current) closeLid(*current);
    return showBox(*next);
  }
  closeWindow(box);
}

engine::GameObject* LootSystem::lastBoxInside() {
  std::erase_if(boxesInside, [](const engine::ObjectRef& ref) { return !ref || ref->isDestroyed(); });
  return boxesInside.empty() ? nullptr : boxesInside.back().get();
}

void LootSystem::openWindow(engine::GameObject& box) {
  AnimationManager& animations = *scriptManager->animationManager;
  animations.LootWindowAnimation(loot::names::cues::windowEnlarge);
  animations.InventoryButtonAnimation(inventory::names::cues::inventoryButtonClose);
  showBox(box);
}

// The box becomes the one the window shows: its lid opens, its particles play, and the buttons
// show its remaining items.
void LootSystem::showBox(engine::GameObject& box) {
  currentLootBoxTransform = &box;
  scriptManager->soundManager->PlaySoundOnce(loot::names::sounds::open);
  AnimationManager& animations = *scriptManager->animationManager;
  if (engine::Transform* lid = box.transform().child(loot::names::lidChild))
    animations.LootBoxTopAnimation(loot::names::cues::lidOpen, lid->gameObject());
  animations.LootBoxParticleAnimation(box);
  showButtons(*box.getComponent<LootSystem_LootBox>());
}

// One button per slot that still holds an item, with the item's icon and under it the units
// the slot holds (a block's stack is drawn as the window first shows it); taken slots and
// buttons past the box's slots are hidden (the latter already are, unless another box was shown).
void LootSystem::showButtons(LootSystem_LootBox& box) {
  int* fields[] = {&loot1ID, &loot2ID, &loot3ID, &loot4ID, &loot5ID};
  const auto& buttons = scriptManager->uiManager->lootButtons;
  const int slots = std::min(box.LootAmount(), loot::names::buttonCount);
  for (int i = 0; i < loot::names::buttonCount; ++i) {
    engine::GameObject* button = buttons[static_cast<size_t>(i)].get();
    if (!button) continue;
    const int id = i < slots ? box.ItemIDS()[static_cast<size_t>(i)] : 0;
    if (id == 0) {
      if (auto* animator = button->getComponent<engine::Animator>()) animator->setEnabled(false);
      button->setActive(false);
      if (i >= slots) continue;
    } else {
      button->setActive(true);
    }
    *fields[i] = id;
    const Inventory_Item* item = itemsDatabase->byId(id);
    engine::Transform* icon = button->transform().child(loot::names::iconChild);
    if (item && icon)
      if (auto* image = icon->gameObject().getComponent<engine::UiImage>()) image->setSprite(item->itemIcon);
    if (item) showUnits(i, slotUnits(box, static_cast<size_t>(i), *item));
  }
}

int& LootSystem::slotUnits(LootSystem_LootBox& box, size_t slot, const Inventory_Item& item) const {
  int& left = box.UnitsLeft(slot);
  if (left == 0) left = unitsOf(item);
  return left;
}

void LootSystem::showUnits(int index, int units) {
  engine::GameObject* button = scriptManager->uiManager->lootButtons[static_cast<size_t>(index)].get();
  engine::Transform* label = button ? button->transform().child(loot::names::amountChild) : nullptr;
  if (auto* text = label ? label->gameObject().getComponent<engine::Text>() : nullptr) text->setText(std::to_string(units));
}

void LootSystem::closeLid(engine::GameObject& box) {
  AnimationManager& animations = *scriptManager->animationManager;
  if (engine::Transform* lid = box.transform().child(loot::names::lidChild))
    animations.LootBoxTopAnimation(loot::names::cues::lidClose, lid->gameObject());
  animations.LootBoxParticleStop(box);
}

void LootSystem::closeWindow(engine::GameObject& leftBox) {
  AnimationManager& animations = *scriptManager->animationManager;
  if (auto* left = leftBox.getComponent<LootSystem_LootBox>())
    for (int i = 0; i < std::min(left->LootAmount(), loot::names::buttonCount); ++i) animations.LootButtonStopPlayback(i);
  if (engine::GameObject* current = currentLootBoxTransform.get()) closeLid(*current);
  currentLootBoxTransform = {};
  animations.LootWindowAnimation(loot::names::cues::windowShrink);
  animations.InventoryButtonAnimation(inventory::names::cues::inventoryButtonOpen);
  for (const engine::ObjectRef& ref : scriptManager->uiManager->lootButtons)
    if (engine::GameObject* button = ref.get(); button && button->activeSelf()) button->setActive(false);
}

void LootSystem::LootButton1() { takeLoot(0, loot1ID); }
void LootSystem::LootButton2() { takeLoot(1, loot2ID); }
void LootSystem::LootButton3() { takeLoot(2, loot3ID); }
void LootSystem::LootButton4() { takeLoot(3, loot4ID); }
void LootSystem::LootButton5() { takeLoot(4, loot5ID); }

// Only a slot of the shown box that still holds the button's item can be taken: a hidden button,
// a taken slot or a slot the box does not have does nothing. The units the inventory has room
// for go in; the rest stay in the box, its button with them, until they are taken too.
void LootSystem::takeLoot(int index, int& lootID) {
  engine::GameObject* boxObject = currentLootBoxTransform.get();
  auto* box = boxObject ? boxObject->getComponent<LootSystem_LootBox>() : nullptr;
  if (!box || index >= static_cast<int>(box->itemIds.size())) return;
  int& slot = box->itemIds[static_cast<size_t>(index)];
  const Inventory_Item* item = itemsDatabase->byId(lootID);
  if (slot == 0 || slot != lootID || !item) return;
  int& left = slotUnits(*box, static_cast<size_t>(index), *item);
  left -= giveUnits(*item, left);
  if (left > 0) {
    showUnits(index, left);
    scriptManager->soundManager->PlaySoundOnce(inventory::names::sounds::refused);
    return;
  }
  scriptManager->animationManager->LootButtonAnimation(loot::names::cues::buttonShrink, index);
  slot = 0;
  if (box->lootAmountInitial > 0) --box->lootAmountInitial;
  if (box->lootAmountInitial == 0) box->LootBoxShrink();
  scriptManager->soundManager->PlaySoundOnce(loot::names::sounds::takeItem);
}

// A block item comes as a stack: r is drawn again before every unit, the first included, and
// the unit comes while fewer than r came, so the first always does. Any other item is one unit.
int LootSystem::unitsOf(const Inventory_Item& item) const {
  if (item.itemType != ItemType::block) return 1;
  int units = 0;
  while (units < systems().random.range(1, loot::tunables::blockDrawBelow)) ++units;
  return units;
}

int LootSystem::giveUnits(const Inventory_Item& item, int units) {
  int given = 0;
  while (given < units && inventory->AddItem(item.itemID) < inventory::tunables::slotCount) ++given;
  return given;
}

}  // namespace game
