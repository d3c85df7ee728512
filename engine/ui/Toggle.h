#pragma once
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/Binding.h"

namespace engine {

// A switch: a press (as a Button's, Button.h) or, with the UI focus, the south pad button or
// Return flips it and calls `onValueChanged`, which reads isOn() back. A child named
// "Checkmark" is shown while it is on.
//   {"type": "Toggle", "isOn": false, "onValueChanged": ["UI_Window_Settings/Settings_Window.FullscreenChanged()"]}
class Toggle : public Component {
 public:
  std::vector<Binding> onValueChanged;

  bool interactable() const { return interactable_; }
  // The UI's focus outline shows only on an interactable toggle: the setter tells the UI.
  void setInteractable(bool interactable);

  bool isOn() const { return on_; }
  // Without calling onValueChanged (code restoring a setting).
  void setOn(bool on);
  // A player's flip.
  void flip();

  void onPointerDown() override;
  void onDisable() override { pressed_ = false; }
  // From the event system: the pointer that went down here came up, over the toggle or not.
  void release(bool overToggle);
  void onStart() override { show(); }

  static void reflect(TypeBuilder<Toggle>& b);

 private:
  void show();

  bool interactable_ = true;
  bool on_ = false;
  bool pressed_ = false;
};

}  // namespace engine
