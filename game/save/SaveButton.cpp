#include "game/save/SaveButton.h"

#include "engine/core/Engine.h"
#include "game/frame/AnimationManager.h"
#include "game/frame/ScriptManager.h"
#include "game/frame/SoundManager.h"
#include "game/save/Data_Management.h"
#include "game/save/Names.h"
#include "game/save/SavedMessage.h"

namespace game {

void SaveButton::onCreate() { scriptManager = &ScriptManager::hub(systems()); }

void SaveButton::SaveMenu() {
  scriptManager->soundManager->PlaySoundOnce(save::names::sounds::windowOpen);
  scriptManager->animationManager->SaveWindowAnimation(save::names::cues::saveWindowOpen);
}

void SaveButton::YesButton() {
  scriptManager->soundManager->PlaySoundOnce(save::names::sounds::windowClose);
  scriptManager->animationManager->SaveWindowAnimation(save::names::cues::saveWindowClose);
  startRoutine(reportSave(scriptManager->dataManagement->SaveFunctions()));
}

// The message's cue plays once the save lasts: on a file system in the frame of the save, the
// routine's first step; on a browser page only when the page has written the save back to its
// storage, a frame or more later, so that the message never claims a save the write-back lost.
engine::Routine SaveButton::reportSave(Result<void, SaveFileError> saved) {
  std::optional<Result<void, SaveFileError>> outcome;
  while (!(outcome = scriptManager->dataManagement->SaveOutcome(saved))) co_await engine::nextFrame();
  showSavedMessage(*scriptManager, *outcome);
}

void SaveButton::NoButton() {
  scriptManager->soundManager->PlaySoundOnce(save::names::sounds::windowClose);
  scriptManager->animationManager->SaveWindowAnimation(save::names::cues::saveWindowClose);
}

}  // namespace game
