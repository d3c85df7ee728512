#include "game/menus/PlayerCreation.h"

#include "engine/ads/Ads.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Systems.h"
#include "engine/ui/Text.h"
#include "game/frame/AnimationManager.h"
#include "game/frame/LoadingManager.h"
#include "game/frame/Names.h"
#include "game/frame/ScriptManager.h"
#include "game/frame/SoundManager.h"
#include "game/frame/UIManager.h"
#include "game/menus/Names.h"
#include "game/save/Data_Management.h"
#include "game/save/SavedMessage.h"
#include "game/worldgen/WorldGenerator.h"

namespace game {

namespace {

engine::ComponentRef<engine::MeshRenderer> rendererOf(engine::GameObject& character, const char* child) {
  engine::Transform* part = character.transform().find(child);
  return part ? part->gameObject().getComponent<engine::MeshRenderer>() : nullptr;
}

void paint(const engine::ComponentRef<engine::MeshRenderer>& renderer,
           const std::vector<std::shared_ptr<engine::Material>>& materials, int index) {
  if (renderer && index >= 0 && static_cast<size_t>(index) < materials.size())
    renderer->setSharedMaterial(materials[static_cast<size_t>(index)]);
}

}  // namespace

CharacterRenderers CharacterRenderers::of(engine::GameObject& character) {
  return {rendererOf(character, "Head"),
          {rendererOf(character, "LeftArm"), rendererOf(character, "Torso"), rendererOf(character, "RightArm")},
          {rendererOf(character, "LeftLeg"), rendererOf(character, "RightLeg")}};
}

void CharacterRenderers::dress(const Data_Management& data, int headIndex, int upperIndex, int lowerIndex) const {
  paint(head, data.headColours, headIndex);
  for (auto& r : upperBody) paint(r, data.bodyColours, upperIndex);
  for (auto& r : lowerBody) paint(r, data.bodyColours, lowerIndex);
}

void PlayerCreation::onCreate() {
  scriptManager = &ScriptManager::hub(systems());
  if (engine::GameObject* character = systems().world.find(frame::names::character)) {
    const CharacterRenderers parts = CharacterRenderers::of(*character);
    head = parts.head;
    upperBody = parts.upperBody;
    lowerBody = parts.lowerBody;
  }
  currentHeadNum = currentUpperBodyNum = currentLowerBodyNum = 0;
}

void PlayerCreation::onFrame() {
  engine::GameObject* field = scriptManager->uiManager->playerNameInputField.get();
  engine::Transform* label = field ? field->transform().find(menus::names::nameInputLabel) : nullptr;
  if (auto* text = label ? label->gameObject().getComponent<engine::Text>() : nullptr) characterName = text->text();
  CharacterRenderers{head, upperBody, lowerBody}.dress(*scriptManager->dataManagement, currentHeadNum,
                                                      currentUpperBodyNum, currentLowerBodyNum);
}

// The index runs 0, 1, ..., count - 1 and back to 0; it never holds count.
void PlayerCreation::step(int& index, size_t count) {
  scriptManager->soundManager->PlaySoundOnce(menus::names::sounds::tick);
  const int n = static_cast<int>(count);
  if (index < n) ++index;
  if (index >= n) index = 0;
}

void PlayerCreation::HeadPlus() { step(currentHeadNum, scriptManager->dataManagement->headColours.size()); }

void PlayerCreation::UpperBodyPlus() { step(currentUpperBodyNum, scriptManager->dataManagement->bodyColours.size()); }

void PlayerCreation::LowerBodyPlus() { step(currentLowerBodyNum, scriptManager->dataManagement->bodyColours.size()); }

// One interstitial a press. What the player must be told waits until it is closed, or comes at
// once when no ad shows: an empty name's refusal would pass unnoticed beneath it, and so would a
// first save that failed. Such a save keeps the player here, told why: entering the world without
// a save would lose the character at the next start.
void PlayerCreation::Play() { PlayInto(world::WorldChoice::authored()); }

void PlayerCreation::PlayInto(const world::WorldChoice& chosen) {
  engine::ComponentRef<PlayerCreation> self(this);
  const bool nameRefused = characterName.empty();
  systems().ads.showInterstitial([self, nameRefused] {
    if (!self) return;
    if (nameRefused) self->refuseName();
    if (self->failedSave) self->showFailedSave();
  });
  if (nameRefused) return;
  scriptManager->soundManager->PlaySoundOnce(menus::names::sounds::button);
  Data_Management& data = *scriptManager->dataManagement;
  data.characterName = characterName;
  data.headColourIndex = currentHeadNum;
  data.upperBodyColourIndex = currentUpperBodyNum;
  data.lowerBodyColourIndex = currentLowerBodyNum;
  data.worldChoice = chosen;
  auto saved = data.BeginWorld(chosen, worldgen::legend());
  if (saved) saved = data.Save();
  if (!saved) {
    failedSave = std::move(saved);
    if (!systems().ads.showing()) showFailedSave();
    return;
  }
  scriptManager->loadingManager->LoadScene(std::string(frame::names::worldScene));
}

void PlayerCreation::refuseName() {
  scriptManager->soundManager->PlaySoundOnce(menus::names::sounds::tick);
  scriptManager->animationManager->PlayerNameInputFieldAnimation(menus::names::cues::invalidName);
}

void PlayerCreation::showFailedSave() {
  showSavedMessage(*scriptManager, *std::exchange(failedSave, std::nullopt));
}

// Nothing chosen here is kept: the save mirror and the file stay as the menu left them.
void PlayerCreation::BackButton() {
  scriptManager->soundManager->PlaySoundOnce(menus::names::sounds::button);
  scriptManager->loadingManager->LoadScene(std::string(frame::names::mainMenuScene));
}

void Player_GetCreationData::onStart() {
  scriptManager = &ScriptManager::hub(systems());
  Data_Management& data = *scriptManager->dataManagement;
  data.enteredWorld = world::worldToEnter(data.worldChoice);
  UIManager& ui = *scriptManager->uiManager;
  if (engine::GameObject* character = systems().world.find(frame::names::character)) {
    const CharacterRenderers parts = CharacterRenderers::of(*character);
    head = parts.head;
    upperBody = parts.upperBody;
    lowerBody = parts.lowerBody;
  }
  if (engine::GameObject* label = ui.characterName.get())
    if (auto* text = label->getComponent<engine::Text>()) text->setText(data.characterName.value_or(""));
  CharacterRenderers{head, upperBody, lowerBody}.dress(data, data.headColourIndex, data.upperBodyColourIndex,
                                                      data.lowerBodyColourIndex);
  // Face the viewer. The Euler angles take the rotation quaternion's own x and z, as the
  // character only ever turns about the vertical axis (both are then 0).
  const engine::Quat q = transform().rotation();
  transform().setRotation(engine::eulerDegrees({q.x, 180.0f, q.z}));
  for (const auto* button : {&ui.moveLeftButton, &ui.moveRightButton, &ui.jumpButton})
    if (engine::GameObject* b = button->get()) b->setActive(data.onMobile);
}

}  // namespace game
