#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "game/player/Tunables.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class ScriptManager;

// The character's health (at most player::tunables::maxHealth): restored from the save, shown on the health bar, taken by
// damage routines, and at 0 the death that opens the game-over window.
class Player_HealthSystem : public engine::Component {
 public:
  void onCreate() override;
  void onStart() override;
  void onFrame() override;

  int CurrentHealth() const { return currentHealth; }
  void CurrentHealth(int value) { currentHealth = value; }
  int MaxHealth() const { return maxHealth; }

  // A damage routine for `amount`, to be started on this component (lava starts it by name).
  engine::Routine TakeDamage(int amount);
  void AddHealthEffect();
  void SavePlayerHealth();

  static void reflect(engine::TypeBuilder<Player_HealthSystem>& b) {
    b.routine("TakeDamage", &Player_HealthSystem::TakeDamage);
    b.op("AddHealthEffect", &Player_HealthSystem::AddHealthEffect).op("SavePlayerHealth", &Player_HealthSystem::SavePlayerHealth);
  }

 private:
  void die();
  void hurt(int amount);

  int currentHealth = 0;
  int maxHealth = player::tunables::maxHealth;
  engine::ParticleSystem* addEffect = nullptr;
  ScriptManager* scriptManager = nullptr;
};

// A lava volume: while the character stands in it, 4 damage at once and every second after.
class Lava : public engine::Component {
 public:
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  static void reflect(engine::TypeBuilder<Lava>&) {}

 private:
  engine::Routine burn(engine::ComponentRef<Player_HealthSystem> health);
  engine::RoutineHandle lavaDamage;
};

}  // namespace game
