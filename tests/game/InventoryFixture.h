#pragma once
// The world's inventory, reached as a player reaches it (the window's buttons) and, to lay out a
// case, by writing slot records straight from the item database.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/Item_Database.h"
#include "support/GameFixture.h"

namespace testing_support {

class InventoryFixture : public GameFixture {
 protected:
  // Into the world from `save` (a named character by default), logs cleared.
  void enterWorld(game::PlayerData save = named(), engine::PlatformKind platform = engine::PlatformKind::desktop) {
    loadIntoWorld(save, platform);
    run("clear-log");
  }
  static game::PlayerData named() {
    game::PlayerData p;
    p.characterName = "Ivy";
    return p;
  }

  game::Inventory& inventory() { return *engine().world().find("Character")->getComponent<game::Inventory>(); }
  const game::Item_Database& database() {
    return *engine().world().find("ItemDatabase")->getComponent<game::Item_Database>();
  }
  // Slot `index` holds `amount` of item `id` (0: empty).
  void put(int index, int id, int amount) {
    game::Inventory_Item& slot = inventory().items.at(static_cast<size_t>(index));
    slot.makeEmpty();
    if (id == 0) return;
    slot.copyItemFrom(*database().byId(id));
    slot.slotAmount = amount;
  }
  void clearSlots() {
    for (int i = 0; i < 27; ++i) put(i, 0, 0);
  }
  nlohmann::json slot(int index) { return dump()["inventory"]["slots"][static_cast<size_t>(index)]; }
  nlohmann::json equipment(const std::string& place) { return dump()["inventory"]["equipment"][place]; }

  // The window open and settled, so its buttons can be pressed.
  void openWindow() { run("press UI_Button_Inventory\nseconds 0.6"); }
  // Presses slot `index` (from 0) and then the window button `button`.
  void pressSlotThen(int index, const std::string& button) {
    run("press UI_Slot_" + std::to_string(index + 1) + "\npress " + button);
  }

  std::string textOf(const std::string& element) {
    engine::GameObject* o = engine().world().find(element);
    if (!o) return "<no " + element + ">";
    auto* text = o->getComponentInChildren<engine::Text>(true);
    return text ? text->text() : "<no text in " + element + ">";
  }
  // The objects hanging at the character's attachment point at `path` ("Head/HeadPosition").
  std::vector<std::string> wornAt(const std::string& path) {
    std::vector<std::string> names;
    engine::Transform* point = engine().world().find("Character")->transform().find(path);
    if (!point) return {"<no attachment point " + path + ">"};
    for (engine::Transform* child : point->children())
      if (!child->gameObject().isDestroyed()) names.push_back(child->gameObject().name());
    return names;
  }
  bool logMentions(const std::string& words) {
    for (const auto& line : engine().log().lines())
      if (line.text.find(words) != std::string::npos) return true;
    return false;
  }
};

}  // namespace testing_support
