#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "game/save/SaveFile.h"

namespace engine {
class Text;
}

namespace game {

class Player_HealthSystem;
class ScriptManager;
class Settings_Window;

// The world's pause. Escape, the gamepad's start or the phone's pause button open the pause
// window (Resume, Settings, Quit to main menu), and the world stands still until it closes: the
// engine's world time scale is 0, so nothing moves, burns, breaks or animates in the world,
// while the UI goes on. Quitting asks first whether to save, through the save flow
// (Data_Management::SaveFunctions); a save that fails keeps the player here and says why,
// rather than leave with the progress lost. The world stays still behind the loading screen.
//
// Escape and start step back: from the question to the pause window, from the pause window to
// play. While the settings window is open they are its own (Escape cancels a rebinding). There
// is no pause once the character is dead (the game-over window stands) or the scene is being
// left. It sits on the element holding both windows ("UI_Pause", menus/Names.h).
class PauseMenu : public engine::Component {
 public:
  void Pause();
  void Resume();
  void OpenSettings();
  void Quit();
  void QuitSave();
  void QuitNoSave();
  void QuitBack();

  // The pause window, or a window opened from it, is open: the world stands still.
  bool isPaused() const { return paused_; }

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onDestroy() override;
  static void reflect(engine::TypeBuilder<PauseMenu>& b);

 private:
  bool canPause() const;
  bool settingsOpen() const;
  void stepBack();
  void show(const engine::ObjectRef& window);
  void holdWorld(bool still);
  engine::Routine quitOnceSaved(Result<void, SaveFileError> saved);
  void leave();
  void focusFirstButton();

  ScriptManager* scriptManager = nullptr;
  engine::ObjectRef window_, quitWindow_;
  engine::ComponentRef<engine::Text> message_;
  engine::ComponentRef<Settings_Window> settings_;
  engine::ComponentRef<Player_HealthSystem> health_;
  bool paused_ = false;
  bool leaving_ = false;
  bool settingsWereOpen_ = false;
};

}  // namespace game
