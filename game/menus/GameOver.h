#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class ScriptManager;

// The game-over window's buttons: respawn reloads the world (from the last save), exit returns
// to the main menu.
class GameOver : public engine::Component {
 public:
  void onCreate() override;
  void RespawnButton();
  void ExitButton();
  static void reflect(engine::TypeBuilder<GameOver>& b) {
    b.op("RespawnButton", &GameOver::RespawnButton).op("ExitButton", &GameOver::ExitButton);
  }

 private:
  ScriptManager* scriptManager = nullptr;
};

}  // namespace game
