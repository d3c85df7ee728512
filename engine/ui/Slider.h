#pragma once
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/Binding.h"
#include "engine/ui/Layout.h"

namespace engine {

// A value between two ends, set along the element's width. A pointer (mouse or finger) going
// down on it sets the value under the pointer and drags it while held; with the UI focus (Ui.h)
// the Left and Right keys or the d-pad step it. A drag past an end stops at that end. Each
// change a player makes calls `onValueChanged`, which reads value() back.
//   {"type": "Slider", "minValue": 0, "maxValue": 100, "value": 100, "wholeNumbers": true,
//    "onValueChanged": ["UI_Window_Settings/Settings_Window.MusicChanged()"]}
// The value shows on two children when they are there: "Fill", a filled Image whose fill
// amount follows it, and "Handle", whose anchors are moved to it along the width.
class Slider : public Component {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  // One key press or d-pad press moves this far; 0: a tenth of the range.
  float keyStep = 0;
  std::vector<Binding> onValueChanged;

  bool interactable() const { return interactable_; }
  // The UI's focus outline shows only on an interactable slider: the setter tells the UI.
  void setInteractable(bool interactable);

  float value() const { return value_; }
  // Sets the value without calling onValueChanged (code restoring a setting), clamped to the ends.
  void setValue(float value);
  // 0 at minValue, 1 at maxValue.
  float normalised() const;

  // A player's changes, calling onValueChanged when the value moved.
  void dragTo(float screenX, const UiRect& screenRect);
  void step(int direction);

  void onStart() override { show(); }
  static void reflect(TypeBuilder<Slider>& b);

 private:
  float clamped(float value) const;
  void change(float value);
  void show();

  float value_ = 0;
  bool interactable_ = true;
};

}  // namespace engine
