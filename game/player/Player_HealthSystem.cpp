#include "game/player/Player_HealthSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Systems.h"
#include "engine/ui/Image.h"
#include "game/frame/AnimationManager.h"
#include "game/frame/Names.h"
#include "game/frame/ScriptManager.h"
#include "game/frame/SoundManager.h"
#include "game/frame/UIManager.h"
#include "game/player/Names.h"
#include "game/player/Player_Controller.h"
#include "game/player/Tunables.h"
#include "game/player/WorldBounds.h"
#include "game/save/Data_Management.h"

namespace game {

void Player_HealthSystem::onCreate() {
  engine::GameObject* effect = systems().world.find(player::names::healthEffect);
  addEffect = effect ? effect->getComponent<engine::ParticleSystem>() : nullptr;
  scriptManager = &ScriptManager::hub(systems());
}

// A saved 0 means full health, as does a new game. Health outside 0..maxHealth can only come
// from a damaged save; left as it is, below 0 no damage would ever kill. It is clamped first,
// so a negative one also means full health.
void Player_HealthSystem::onStart() {
  const int saved = scriptManager->dataManagement->playerHealth;
  const int clamped = std::clamp(saved, 0, maxHealth);
  currentHealth = clamped != 0 ? clamped : maxHealth;
  if (clamped != saved)
    systems().log.warning("the saved health " + std::to_string(saved) + " is outside 0 to " +
                           std::to_string(maxHealth) + "; the character starts with " +
                           std::to_string(currentHealth));
}

void Player_HealthSystem::onFrame() {
  if (engine::GameObject* bar = scriptManager->uiManager->healthBar.get())
    if (engine::Transform* fill = bar->transform().child(0))
      if (auto* image = fill->gameObject().getComponent<engine::UiImage>())
        image->setFillAmount(static_cast<float>(currentHealth) / static_cast<float>(maxHealth));
  if (currentHealth > 0 && transform().position().y < fallDeathHeight) startRoutine(TakeDamage(currentHealth));
  // Development aid: P costs one health point, only inside the authoring environment.
  if (systems().platform.isEditor() && systems().input.keyDown(engine::Key::P))
    startRoutine(TakeDamage(1));
}

// Every effect of a hit happens in the frame the routine starts; it then lives two frames more.
engine::Routine Player_HealthSystem::TakeDamage(int amount) {
  if (currentHealth > 0) {
    if (currentHealth - amount <= 0) {
      die();
      co_await engine::nextFrame();
    }
    if (currentHealth - amount > 0) {
      hurt(amount);
      co_await engine::nextFrame();
    }
  }
  co_await engine::nextFrame();
}

void Player_HealthSystem::hurt(int amount) {
  currentHealth -= amount;
  scriptManager->soundManager->PlaySoundOnce(player::names::sounds::jump);
  scriptManager->animationManager->HealthBarAnimation(player::names::cues::healthDeduct);
}

void Player_HealthSystem::die() {
  currentHealth = 0;
  scriptManager->soundManager->PlaySoundOnce(player::names::sounds::jump);
  scriptManager->soundManager->PlaySoundOnce(player::names::sounds::gameOver);
  AnimationManager& cues = *scriptManager->animationManager;
  cues.GameOverWindowAnimation(player::names::cues::gameOverOpen);
  cues.GameOverBackgroundAnimation(player::names::cues::gameOverBackground);
  cues.HealthBarAnimation(player::names::cues::healthDeduct);
  // From now on the background catches presses, so the controls beneath receive none.
  if (engine::GameObject* background = scriptManager->uiManager->gameOverBackground.get())
    if (auto* image = background->getComponent<engine::UiImage>()) image->raycastTarget = true;
  if (auto* controller = gameObject().getComponent<Player_Controller>()) controller->setEnabled(false);
}

void Player_HealthSystem::AddHealthEffect() {
  if (addEffect) addEffect->play();
}

void Player_HealthSystem::SavePlayerHealth() { scriptManager->dataManagement->playerHealth = currentHealth; }

void Lava::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().name() != frame::names::character) return;
  if (auto* health = other.gameObject().getComponent<Player_HealthSystem>()) lavaDamage = startRoutine(burn(health));
}

void Lava::onTriggerExit(engine::Collider& other) {
  if (other.gameObject().name() == frame::names::character) stopRoutine(lavaDamage);
}

// The damage routine is started by name on the health system, so it belongs to the character.
engine::Routine Lava::burn(engine::ComponentRef<Player_HealthSystem> health) {
  while (health) {
    health->startRoutine(player::names::takeDamageRoutine, engine::Value(player::tunables::lavaDamage));
    co_await engine::wait(player::tunables::lavaPeriodSeconds);
  }
}

}  // namespace game
