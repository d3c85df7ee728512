#pragma once
// The window's gamepads through SDL's game controller API: pads plugged in and out while the
// game runs, their buttons and axes fed into engine::Input by SDL's standard names, and the
// virtual pad scripts drive (SDL's virtual joystick, which SDL reports like any other pad).
#include <memory>

#include "engine/input/Gamepad.h"

union SDL_Event;

namespace engine {

class Input;

class SdlGamepads {
 public:
  // Opens SDL's game controller subsystem; without it (no joystick support) pads are simply absent.
  explicit SdlGamepads(Input& input);
  ~SdlGamepads();
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  // Takes the pad events among the window's; true when the event was one.
  bool handle(const SDL_Event& event);

  void virtualButton(GamepadButton button, bool down);
  void virtualAxis(GamepadAxis axis, float value);
  void unplugVirtual();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
