#include "game/save/SaveButton.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/frame/AnimationManager.h"
#include "game/frame/ScriptManager.h"
#include "game/frame/SoundManager.h"
#include "game/frame/UIManager.h"
#include "game/save/Data_Management.h"

namespace game {

namespace {

// The saved message's label, a child of the message element.
const char* const messageLabel = "Text";
const char* const savedText = "Game saved!";
const char* const failedText = "Could not save the game";
// Only the colour is set here: the message's cue drives the alpha.
const engine::Colour savedColour{0.553f, 1.0f, 0.553f, 1};
const engine::Colour failedColour{1.0f, 0.45f, 0.42f, 1};

// Short enough for the message: a file error ends with the system's reason
// ("...: No space left on device").
std::string briefReason(const SaveFileError& error) {
  if (error.kind == SaveFileError::Kind::unencodable) return "the character cannot be stored";
  const size_t at = error.message.rfind(": ");
  return at == std::string::npos ? error.message : error.message.substr(at + 2);
}

}  // namespace

void SaveButton::onCreate() { scriptManager = &ScriptManager::hub(engine()); }

void SaveButton::SaveMenu() {
  scriptManager->soundManager->PlaySoundOnce("Inventory_Open");
  scriptManager->animationManager->SaveWindowAnimation("SaveWindow_Open");
}

void SaveButton::YesButton() {
  scriptManager->soundManager->PlaySoundOnce("Inventory_Close");
  scriptManager->animationManager->SaveWindowAnimation("SaveWindow_Close");
  startRoutine(reportSave(scriptManager->dataManagement->SaveFunctions()));
}

// The message's cue plays once the save lasts: on a file system in the frame of the save, the
// routine's first step; on a browser page only when the page has written the save back to its
// storage, a frame or more later, so that the message never claims a save the write-back lost.
engine::Routine SaveButton::reportSave(Result<void, SaveFileError> saved) {
  std::optional<Result<void, SaveFileError>> outcome;
  while (!(outcome = scriptManager->dataManagement->SaveOutcome(saved))) co_await engine::nextFrame();
  showSavedMessage(*outcome);
  scriptManager->animationManager->SaveTextAnimation("SaveText_ShowMessage");
}

void SaveButton::NoButton() {
  scriptManager->soundManager->PlaySoundOnce("Inventory_Close");
  scriptManager->animationManager->SaveWindowAnimation("SaveWindow_Close");
}

std::string SaveButton::messageFor(const Result<void, SaveFileError>& saved) {
  return saved ? savedText : std::string(failedText) + ":\n" + briefReason(saved.error());
}

void SaveButton::showSavedMessage(const Result<void, SaveFileError>& saved) {
  engine::GameObject* message = scriptManager->uiManager->saveText.get();
  engine::Transform* label = message ? message->transform().find(messageLabel) : nullptr;
  auto* text = label ? label->gameObject().getComponent<engine::Text>() : nullptr;
  if (!text) return;
  text->setText(messageFor(saved));
  const engine::Colour& colour = saved ? savedColour : failedColour;
  text->setColour({colour.r, colour.g, colour.b, text->colour().a});
}

}  // namespace game
