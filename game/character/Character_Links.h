#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "game/blocks/BlockLinks.h"
#include "game/inventory/InventoryLinks.h"
#include "game/save/SaveGathering.h"

namespace game {

class Camera_Follow;
class Inventory;
class Player_BlockManipulation;
class Player_Controller;
class Player_HealthSystem;
class ScriptManager;

// Where the character's parts meet: the inventory window holds the walk and the camera's
// close-up, the inventory button ends block editing, a health pack heals, block editing hears of
// a walk, and the save flow gathers the character. Each part calls its own small interface at
// the moment it acts, so the order of a frame is the parts' own; this component has no hooks of
// its own beyond finding the parts.
class Character_Links : public engine::Component, public InventoryLinks, public BlockLinks, public SaveGathering {
 public:
  void onCreate() override;

  void windowShown(bool open) override;
  void endBlockEditing() override;
  bool healFully() override;

  bool characterWalks() const override;

  void gatherIntoMirror() override;

  static void reflect(engine::TypeBuilder<Character_Links>&) {}

 private:
  Camera_Follow* cameraFollow = nullptr;
  Player_Controller* controller = nullptr;
  Player_HealthSystem* health = nullptr;
  Player_BlockManipulation* blockManipulation = nullptr;
  Inventory* inventory = nullptr;
  ScriptManager* scriptManager = nullptr;
};

}  // namespace game
