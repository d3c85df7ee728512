// The inventory window of Inventory: opening and closing, the every-frame refresh of slots,
// equipment buttons, destroy rating and tooltip, and the selection.
#include "engine/core/Engine.h"
#include "engine/runtime/Systems.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/AnimationManager.h"
#include "game/frame/ScriptManager.h"
#include "game/frame/SoundManager.h"
#include "game/frame/UIManager.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryLinks.h"
#include "game/inventory/Names.h"
#include "game/save/Data_Management.h"

namespace game {

namespace {

// Gives null when the element is gone or has no such child; the helpers below accept null, so a
// missing widget is skipped.
engine::GameObject* childOf(const engine::ObjectRef& element, size_t index) {
  engine::Transform* c = element ? element->transform().child(index) : nullptr;
  return c ? &c->gameObject() : nullptr;
}

engine::GameObject* namedChildOf(const engine::ObjectRef& element, const char* name) {
  engine::Transform* c = element ? element->transform().find(name) : nullptr;
  return c ? &c->gameObject() : nullptr;
}

engine::UiImage* imageOf(engine::GameObject* element) { return element ? element->getComponent<engine::UiImage>() : nullptr; }
engine::Text* textOf(engine::GameObject* element) { return element ? element->getComponent<engine::Text>() : nullptr; }
engine::UiImage* imageOf(const engine::ObjectRef& element) { return imageOf(element.get()); }
engine::Text* textOf(const engine::ObjectRef& element) { return textOf(element.get()); }

// Accepts null, so callers can pass a lookup's result straight in.
void enable(engine::Component* c, bool on) {
  if (c) c->setEnabled(on);
}

void setSprite(engine::UiImage* image, const std::shared_ptr<engine::Sprite>& sprite) {
  if (image) image->setSprite(sprite);
}

void setText(engine::Text* text, std::string value) {
  if (text) text->setText(std::move(value));
}

}  // namespace

// Slots, equipment labels and the destroy rating are refreshed even while the window is closed;
// the tooltip and the equipped icons only while it is open. The character's links hear the open
// state on every frame, not just when it changes.
void Inventory::onFrame() {
  refreshSlots();
  refreshEquipmentLabels();
  if (characterLinks) characterLinks->windowShown(inventoryOpen);
  if (!inventoryOpen) return;
  refreshTooltip();
  refreshEquippedIcons();
}

// The selected slot (only a slot pressed, not the "Null" record) shows its ring, empty or not.
void Inventory::refreshSlots() {
  // The item index is also used on slots, so slots must hold at least as many elements as items.
  for (size_t i = 0; i < items.size(); ++i) {
    const Inventory_Item& item = items[i];
    engine::UiImage* icon = imageOf(childOf(slots[i], 0));
    engine::Text* amount = textOf(childOf(slots[i], 1));
    // Compared by address, not by content: with a Sword in two slots, only the pressed one is
    // marked.
    enable(imageOf(namedChildOf(slots[i], inventory::names::selectedSlotMark)), selectedItem == &item);
    enable(icon, !item.isEmpty());
    enable(amount, !item.isEmpty() && item.stackable);
    // An empty slot keeps its old sprite and number, which don't show because both widgets were
    // switched off just above.
    if (item.isEmpty()) continue;
    setText(amount, std::to_string(item.slotAmount));
    setSprite(icon, item.itemIcon);
  }
}

// Only a held block stack shows a number; the right hand also shows its tool's rating.
void Inventory::refreshEquipmentLabels() {
  const UIManager& ui = *scriptManager->uiManager;
  const std::pair<const Inventory_Item*, const engine::ObjectRef*> labels[] = {
      {&currentHeadItem, &ui.equippedHeadItemAmount},           {&currentTorsoItem, &ui.equippedTorsoItemAmount},
      {&currentRightHandItem, &ui.equippedRightHandItemAmount}, {&currentLeftHandItem, &ui.equippedLeftHandItemAmount},
      {&currentBlockItem, &ui.equippedBlockItemAmount}};
  // This only switches the labels on or off; the numbers are written by refreshEquippedIcons while
  // the window is open.
  for (const auto& [record, label] : labels) enable(textOf(*label), !record->isEmpty() && record->stackable);
  if (engine::GameObject* rating = ui.destroyRatingIcon.get()) {
    // With the Sword held the icon shows 5; with an empty right hand the whole object is hidden
    // and its text left alone.
    rating->setActive(!currentRightHandItem.isEmpty());
    if (!currentRightHandItem.isEmpty()) setText(textOf(ui.destroyRatingText), std::to_string(currentRightHandItem.destroyRating));
  }
}

// Reads selectedItem without a null check, so it must point to a record at all times, even when
// nothing is selected.
void Inventory::refreshTooltip() {
  const UIManager& ui = *scriptManager->uiManager;
  // An amount of 0 covers both the "Null" record and a pressed empty slot, so both give the same
  // prompt.
  const bool nothing = selectedItem->slotAmount == 0;
  setText(textOf(ui.tooltipName), nothing ? inventory::names::noSelectionName : selectedItem->itemName);
  setText(textOf(ui.tooltipDescription), nothing ? inventory::names::noSelectionDescription : selectedItem->itemDesc);
  setSprite(imageOf(ui.tooltipIcon), nothing ? ui.nullSelectionIcon : selectedItem->itemIcon);
}

void Inventory::refreshEquippedIcons() {
  const UIManager& ui = *scriptManager->uiManager;
  // Ties an equipment record to its two widgets by reference; nothing is copied, and the array
  // lives only for this call.
  struct Shown {
    const Inventory_Item& record;
    const engine::ObjectRef& icon;
    const engine::ObjectRef& amount;
  };
  const Shown places[] = {{currentHeadItem, ui.equippedHeadItemIcon, ui.equippedHeadItemAmount},
                          {currentTorsoItem, ui.equippedTorsoItemIcon, ui.equippedTorsoItemAmount},
                          {currentRightHandItem, ui.equippedRightHandItemIcon, ui.equippedRightHandItemAmount},
                          {currentLeftHandItem, ui.equippedLeftHandItemIcon, ui.equippedLeftHandItemAmount},
                          {currentBlockItem, ui.equippedBlockItemIcon, ui.equippedBlockItemAmount}};
  for (const Shown& p : places) {
    engine::UiImage* icon = imageOf(p.icon);
    enable(icon, !p.record.isEmpty());
    // An empty place is handed a null sprite as well as being switched off, so the last item's
    // icon isn't left on the widget.
    setSprite(icon, p.record.isEmpty() ? nullptr : p.record.itemIcon);
    // A held Sword gets the text "1" here too, but it stays hidden: refreshEquipmentLabels ran
    // earlier in the frame and switched off the label of a record that doesn't stack.
    setText(textOf(p.amount), p.record.isEmpty() ? "" : std::to_string(p.record.slotAmount));
  }
}

// With 27 slots, 0 to 26 are accepted. A rejected index is logged, plays no sound and leaves the
// earlier selection in place.
void Inventory::SlotPress(int slotIndex) {
  // The index comes from the scene's binding: one outside the slots selects nothing.
  if (slotIndex < 0 || slotIndex >= static_cast<int>(items.size())) {
    systems().log.error("Inventory.SlotPress: no slot " + std::to_string(slotIndex) + " (the inventory has " +
                         std::to_string(items.size()) + ")");
    return;
  }
  scriptManager->soundManager->PlaySoundOnce(inventory::names::sounds::slotPress);
  SelectItem(slotIndex);
}

// Doesn't check the range: the caller must pass a valid index, as SlotPress does. Index and
// pointer are set together so that they name the same slot.
void Inventory::SelectItem(int itemIndex) {
  selectedItemIndex = itemIndex;
  // A raw pointer into items: anything that moves or removes its elements would leave the
  // selection dangling.
  selectedItem = &items[static_cast<size_t>(itemIndex)];
}

// Writes through selectedItem, so whichever record it points to at the call is wiped. The id and
// amount stay 0, so the record still counts as empty although it has a name, text and icon.
void Inventory::DefaultCurrentSelection() {
  Inventory_Item& s = *selectedItem;
  // Must come first, since it clears the three fields filled in below.
  s.makeEmpty();
  s.itemName = inventory::names::noSelectionName;
  s.itemDesc = inventory::names::noSelectionDescription;
  s.itemIcon = scriptManager->uiManager->nullSelectionIcon;
}

// Opening the inventory ends any block editing: the block window closes and a destroy stops.
void Inventory::InventoryButton() {
  if (characterLinks) characterLinks->endBlockEditing();
  toggleWindow(true);
}

// Unlike InventoryButton, this leaves block editing alone.
void Inventory::CloseButton() { toggleWindow(false); }

// Both buttons flip the state without testing it, as a second press on the inventory button
// does while it slides away (a double-click). The cues follow the state the flip leaves: the
// inventory button and the phone's move buttons show whenever the window is closed.
void Inventory::toggleWindow(bool fromInventoryButton) {
  AnimationManager& cues = *scriptManager->animationManager;
  // The sound follows the button, not the resulting state: a second press on the inventory button
  // closes the window but still plays the open sound.
  scriptManager->soundManager->PlaySoundOnce(fromInventoryButton ? inventory::names::sounds::open : inventory::names::sounds::close);
  // Flipped before the cues are chosen, because they are picked from the new state.
  inventoryOpen = !inventoryOpen;
  const bool open = inventoryOpen;
  if (scriptManager->dataManagement->onMobile) {
    cues.MoveLeftButtonAnimation(open ? inventory::names::cues::moveLeftClose : inventory::names::cues::moveLeftOpen);
    cues.MoveRightButtonAnimation(open ? inventory::names::cues::moveRightClose : inventory::names::cues::moveRightOpen);
    cues.JumpButtonAnimation(open ? inventory::names::cues::jumpClose : inventory::names::cues::jumpOpen);
  }
  // The button and the window move in opposite directions: opening plays InventoryButton_Close
  // with InventoryWindow_Open.
  cues.InventoryButtonAnimation(open ? inventory::names::cues::inventoryButtonClose : inventory::names::cues::inventoryButtonOpen);
  cues.InventoryWindowAnimation(open ? inventory::names::cues::inventoryWindowOpen : inventory::names::cues::inventoryWindowClose);
}

}  // namespace game
