#include "game/save/SavedMessage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/frame/AnimationManager.h"
#include "game/frame/ScriptManager.h"
#include "game/frame/UIManager.h"
#include "game/save/Names.h"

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

std::string savedMessageFor(const Result<void, SaveFileError>& saved) {
  return saved ? savedText : std::string(failedText) + ":\n" + briefReason(saved.error());
}

void showSavedMessage(ScriptManager& hub, const Result<void, SaveFileError>& saved) {
  engine::GameObject* message = hub.uiManager->saveText.get();
  engine::Transform* label = message ? message->transform().find(messageLabel) : nullptr;
  if (auto* text = label ? label->gameObject().getComponent<engine::Text>() : nullptr) {
    text->setText(savedMessageFor(saved));
    const engine::Colour& colour = saved ? savedColour : failedColour;
    text->setColour({colour.r, colour.g, colour.b, text->colour().a});
  }
  hub.animationManager->SaveTextAnimation(save::names::cues::savedMessage);
}

}  // namespace game
