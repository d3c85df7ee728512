#pragma once
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/Binding.h"

namespace engine {

// Calls bound operations when a pointer goes down on the element and when that pointer comes
// up again (wherever it is then), as the on-screen move buttons need for press-and-hold.
//   {"type": "EventTrigger", "onPointerDown": ["Character/Player_Controller.MoveLeftButtonDown()"],
//    "onPointerUp": ["Character/Player_Controller.MoveLeftButtonUp()"]}
class EventTrigger : public Component {
 public:
  std::vector<Binding> pointerDown;  // "onPointerDown" in files
  std::vector<Binding> pointerUp;    // "onPointerUp" in files

  void onPointerDown() override { call(pointerDown); }
  void onPointerUp() { call(pointerUp); }

  static void reflect(TypeBuilder<EventTrigger>& b);

 private:
  void call(const std::vector<Binding>& bindings);
};

}  // namespace engine
