#pragma once
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/Binding.h"

namespace engine {

// A pressable element. A press is a pointer going down on the button and coming up over the
// same button; it then calls each operation of `onClick` in order. A button that is not
// interactable ignores presses and shows dimmed. The tint multiplies the colour of the Image
// on the same object.
//   {"type": "Button", "onClick": ["Character/Inventory.SlotPress(3)"], "interactable": true}
// The tint is part of what the UI draws: its inputs change through setters that tell the UI.
class Button : public Component {
 public:
  std::vector<Binding> onClick;

  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable);
  void setColours(Colour normal, Colour pressed, Colour disabled);

  bool isPressed() const { return pressed_; }
  // The state colour for the button's image.
  Colour tint() const;
  // Calls the bound operations (what a completed press does); failures go to the dev log.
  void click();

  void onPointerDown() override;
  void onEnable() override;
  void onDisable() override;
  // From the event system: the pointer that went down here came up, over this button or not.
  void release(bool overButton);

  static void reflect(TypeBuilder<Button>& b);

 private:
  bool interactable_ = true;
  Colour normalColour_{1, 1, 1, 1};
  Colour pressedColour_{0.78f, 0.78f, 0.78f, 1};
  Colour disabledColour_{0.78f, 0.78f, 0.78f, 0.5f};
  bool pressed_ = false;
};

}  // namespace engine
