/*
 * Finds the character's parts once at creation, then passes calls made through the inventory,
 * block and save interfaces on to them. The methods work on the stored pointers, so onCreate has
 * to run first. Cues go through the script manager's animation manager.
 */
#include "game/character/Character_Links.h"

#include "engine/core/Engine.h"
#include "engine/runtime/Systems.h"
#include "game/blocks/Names.h"
#include "game/blocks/Player_BlockManipulation.h"
#include "game/frame/AnimationManager.h"
#include "game/frame/Names.h"
#include "game/frame/ScriptManager.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/Names.h"
#include "game/player/Camera_Follow.h"
#include "game/player/Player_Controller.h"
#include "game/player/Player_HealthSystem.h"

namespace game {

// A part the scene leaves out is simply not linked: what it would do does not happen.
void Character_Links::onCreate() {
  // The camera is an object of its own, so it is found by name; the other parts are siblings on
  // this object.
  if (engine::GameObject* camera = systems().world.find(frame::names::mainCamera))
    cameraFollow = camera->getComponent<Camera_Follow>();
  controller = gameObject().getComponent<Player_Controller>();
  health = gameObject().getComponent<Player_HealthSystem>();
  blockManipulation = gameObject().getComponent<Player_BlockManipulation>();
  inventory = gameObject().getComponent<Inventory>();
  scriptManager = &ScriptManager::hub(systems());
}

void Character_Links::windowShown(bool open) {
  if (cameraFollow) cameraFollow->Zoomed(open);
  if (controller) controller->canMove = !open;
}

// The block window closes and a running destroy stops.
void Character_Links::endBlockEditing() {
  if (!blockManipulation) return;
  // The close cue plays only when leaving another mode, so a second call in mode "None" does not
  // replay it.
  if (blockManipulation->CurrentMode() != blocks::names::modeNone)
    scriptManager->animationManager->BlockManipulationWindowAnimation(blocks::names::cues::windowClose);
  blockManipulation->CurrentMode(blocks::names::modeNone);
}

bool Character_Links::healFully() {
  // At full health this returns false before anything changes: no cue, no effect.
  if (!health || health->CurrentHealth() >= health->MaxHealth()) return false;
  health->CurrentHealth(health->MaxHealth());
  scriptManager->animationManager->HealthBarAnimation(inventory::names::cues::healthAdd);
  health->AddHealthEffect();
  return true;
}

bool Character_Links::characterWalks() const { return controller && controller->movementInt != 0; }

// Each part present writes its own share, independently of the others.
void Character_Links::gatherIntoMirror() {
  if (inventory) inventory->SaveInventoryItems();
  if (controller) controller->SaveCurrentPosition();
  if (health) health->SavePlayerHealth();
}

}  // namespace game
