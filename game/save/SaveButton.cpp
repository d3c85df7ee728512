#include "game/save/SaveButton.h"

#include "engine/core/Engine.h"
#include "game/frame/AnimationManager.h"
#include "game/frame/ScriptManager.h"
#include "game/frame/SoundManager.h"
#include "game/save/Data_Management.h"
#include "game/save/SavedMessage.h"

namespace game {

void SaveButton::onCreate() { scriptManager = &ScriptManager::hub(engine()); }

void SaveButton::SaveMenu() {
  scriptManager->soundManager->PlaySoundOnce("Inventory_Open");
  scriptManager->animationManager->SaveWindowAnimation("SaveWindow_Open");
}

// The message's cue plays after the file is written, in the same frame.
void SaveButton::YesButton() {
  scriptManager->soundManager->PlaySoundOnce("Inventory_Close");
  scriptManager->animationManager->SaveWindowAnimation("SaveWindow_Close");
  showSavedMessage(*scriptManager, scriptManager->dataManagement->SaveFunctions());
}

void SaveButton::NoButton() {
  scriptManager->soundManager->PlaySoundOnce("Inventory_Close");
  scriptManager->animationManager->SaveWindowAnimation("SaveWindow_Close");
}

}  // namespace game
