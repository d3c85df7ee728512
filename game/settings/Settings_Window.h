#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Bindings.h"

namespace engine {
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class Settings_Manager;

// The settings window of a scene: it sits on the element holding the gear button and the window
// "UI_Window_Settings" (settings/Names.h), opens and closes the window, shows the settings and
// hands the player's changes to the Settings_Manager. Nothing pauses while it is open.
//
// Rebinding: after a bind button, the next key pressed (in a later frame) becomes that action's
// key; Escape cancels; a key that cannot be bound is refused with a message in the window.
class Settings_Window : public engine::Component {
 public:
  void Open();
  void Close();
  void MusicChanged();
  void EffectsChanged();
  void UiScaleChanged();
  void FullscreenChanged();
  void BindLeft() { startBinding(engine::Action::walkLeft); }
  void BindRight() { startBinding(engine::Action::walkRight); }
  void BindJump() { startBinding(engine::Action::jump); }
  void ResetBindings();

  bool isOpen() const;
  // The action waiting for its next key, if any.
  std::optional<engine::Action> waitingAction() const { return waiting_; }
  // The window's message line (what a rebinding asks for, or why a key was refused).
  std::string message() const;

  void onCreate() override;
  void onFrame() override;
  static void reflect(engine::TypeBuilder<Settings_Window>& b);

 private:
  Settings_Manager* manager();
  void startBinding(engine::Action action);
  void takeKey(engine::Key key);
  void show();
  void showKeys();
  void say(const std::string& text);

  engine::ObjectRef window_;
  engine::ComponentRef<engine::Slider> music_, effects_, uiScale_;
  engine::ComponentRef<engine::Toggle> fullscreen_;
  engine::ComponentRef<engine::Text> keyLabels_[engine::KeyBindings::actionCount];
  engine::ComponentRef<engine::Text> message_;
  std::optional<engine::Action> waiting_;
  uint64_t waitingSince_ = 0;  // the frame the bind button was pressed in
};

}  // namespace game
