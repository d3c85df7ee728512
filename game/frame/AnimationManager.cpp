/*
 * Turns a cue name into an animation on one UI element or loot box. The named methods pick an
 * element from the UI registry and hand it to playCue, which logs the cue and passes it to playOn.
 * Loot box particles are driven directly through the box's children, and button presses go
 * straight to the button's own animator, so neither appears in the cue log.
 */
#include "game/frame/AnimationManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Systems.h"
#include "game/frame/Names.h"
#include "game/frame/UIManager.h"

namespace game {

namespace {

// Switch the animator on and play the state from its start in whichever layer holds it.
void playOn(engine::GameObject& element, const std::string& cue) {
  // An element without an animator is skipped quietly.
  auto* animator = element.getComponent<engine::Animator>();
  if (!animator) return;
  // Enabling comes before play, so a cue also works on an element whose animator was switched off.
  animator->setEnabled(true);
  animator->play(cue);
}

// Finds the particle system by the child's position in the box, so reordering a box's children
// changes which one is reached. Null when the child or its particle system is absent.
engine::ParticleSystem* particlesOf(engine::GameObject& box, size_t child) {
  engine::Transform* t = box.transform().child(child);
  return t ? t->gameObject().getComponent<engine::ParticleSystem>() : nullptr;
}

}  // namespace

// The registry has to sit on the same object: the cue methods read through this pointer without a
// check.
void AnimationManager::onCreate() { uiManager = gameObject().getComponent<UIManager>(); }

// An empty reference returns before logging, so a cue for an element that is not there leaves no
// entry.
void AnimationManager::playCue(const engine::ObjectRef& element, const std::string& field, const std::string& cue) {
  engine::GameObject* e = element.get();
  if (!e) return;
  // Logged before the animator is looked up, so an element without one still leaves an entry.
  cueLog_.push({systems().time.frameCount, field, cue});
  playOn(*e, cue);
}

// The quoted field name is only the label in the cue log; the element itself comes from the
// reference beside it, so the two have to be kept in step by hand.
void AnimationManager::NewGameButtonAnimation(const std::string& a) { playCue(uiManager->newGameButton, "newGameButton", a); }
void AnimationManager::LoadGameButtonAnimation(const std::string& a) { playCue(uiManager->loadGameButton, "loadGameButton", a); }
void AnimationManager::NewSaveWindowAnimation(const std::string& a) { playCue(uiManager->newSaveWindow, "newSaveWindow", a); }
void AnimationManager::NoSaveMessageAnimation(const std::string& a) { playCue(uiManager->noSaveMessage, "noSaveMessage", a); }
void AnimationManager::LoadingScreenAnimation(const std::string& a) { playCue(uiManager->loadingScreen, "loadingScreen", a); }
void AnimationManager::PlayerNameInputFieldAnimation(const std::string& a) {
  playCue(uiManager->playerNameInputField, "playerNameInputField", a);
}
void AnimationManager::HealthBarAnimation(const std::string& a) { playCue(uiManager->healthBar, "healthBar", a); }
void AnimationManager::GameOverBackgroundAnimation(const std::string& a) {
  playCue(uiManager->gameOverBackground, "gameOverBackground", a);
}
void AnimationManager::GameOverWindowAnimation(const std::string& a) { playCue(uiManager->gameOverWindow, "gameOverWindow", a); }
// Works on the game over window's exit button, which the log also names in full.
void AnimationManager::ExitButtonAnimation(const std::string& a) { playCue(uiManager->gameOverExitButton, "gameOverExitButton", a); }
void AnimationManager::RespawnButtonAnimation(const std::string& a) { playCue(uiManager->respawnButton, "respawnButton", a); }
void AnimationManager::SaveWindowAnimation(const std::string& a) { playCue(uiManager->saveWindow, "saveWindow", a); }
void AnimationManager::SaveTextAnimation(const std::string& a) { playCue(uiManager->saveText, "saveText", a); }
void AnimationManager::LootWindowAnimation(const std::string& a) { playCue(uiManager->lootWindow, "lootWindow", a); }
void AnimationManager::MoveLeftButtonAnimation(const std::string& a) { playCue(uiManager->moveLeftButton, "moveLeftButton", a); }
void AnimationManager::MoveRightButtonAnimation(const std::string& a) { playCue(uiManager->moveRightButton, "moveRightButton", a); }
void AnimationManager::JumpButtonAnimation(const std::string& a) { playCue(uiManager->jumpButton, "jumpButton", a); }
void AnimationManager::InventoryButtonAnimation(const std::string& a) { playCue(uiManager->inventoryButton, "inventoryButton", a); }
void AnimationManager::InventoryWindowAnimation(const std::string& a) { playCue(uiManager->inventoryWindow, "inventoryWindow", a); }
void AnimationManager::BlockManipulationWindowAnimation(const std::string& a) {
  playCue(uiManager->blockManipulationWindow, "blockManipulationWindow", a);
}

// An index outside the list is ignored: with four buttons, -1 and 4 do nothing, while 2 plays on
// the third and is logged as "lootButtons[2]".
void AnimationManager::LootButtonAnimation(const std::string& a, int index) {
  if (index < 0 || index >= static_cast<int>(uiManager->lootButtons.size())) return;
  playCue(uiManager->lootButtons[static_cast<size_t>(index)], "lootButtons[" + std::to_string(index) + "]", a);
}

// Loot boxes are passed in by the caller, not read from the registry, so the log carries the
// object's own name; boxes sharing a name look alike there.
void AnimationManager::LootBoxTopAnimation(const std::string& a, engine::GameObject& lootBoxTop) {
  playCue(&lootBoxTop, lootBoxTop.name(), a);
}

void AnimationManager::LootBoxAnimation(const std::string& a, engine::GameObject& lootBox) { playCue(&lootBox, lootBox.name(), a); }

// Starts the systems on the third and fourth children, as child positions count from 0; either may
// be absent.
void AnimationManager::LootBoxParticleAnimation(engine::GameObject& lootBox) {
  if (auto* p = particlesOf(lootBox, 2)) p->play();
  if (auto* p = particlesOf(lootBox, 3)) p->play();
}

// Stops the third child's system alone; the fourth's gets no stop here.
void AnimationManager::LootBoxParticleStop(engine::GameObject& lootBox) {
  if (auto* p = particlesOf(lootBox, 2)) p->stop();
}

// A playback mode nothing starts: asking the animator to leave it changes nothing visible.
void AnimationManager::LootButtonStopPlayback(int index) {
  if (index < 0 || index >= static_cast<int>(uiManager->lootButtons.size())) return;
  if (engine::GameObject* b = uiManager->lootButtons[static_cast<size_t>(index)].get())
    if (auto* animator = b->getComponent<engine::Animator>()) animator->stopPlayback();
}

// The animator is looked up once here and kept, unlike playCue's lookup at every call.
void Button_PressAnimation::onCreate() { animator = gameObject().getComponent<engine::Animator>(); }

void Button_PressAnimation::onPointerDown() {
  if (!animator) return;
  animator->setEnabled(true);
  animator->play(frame::names::cues::buttonPress);
}

}  // namespace game
