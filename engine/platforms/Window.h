#pragma once
// The game's window on SDL2: an OpenGL 3.3 core context (or GLES 3 where that is all there is),
// keyboard, mouse, touch, text and gamepad events fed into engine::Input, resizes into the
// platform's screen size, fullscreen as the platform's wish says, and frames paced to the
// target frame rate.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/input/Gamepad.h"
#include "engine/platform/FrameRate.h"

namespace engine {

struct WindowOptions {
  std::string title = "Blockside";
  int width = 1280, height = 720;  // window size in screen units; the drawable may be larger
  // Open on the display and no larger than the part of it a window may use, shrunk to the same
  // shape when the size asked for does not fit. Off where the host sizes the window (a web page).
  bool fitDisplay = true;
  bool resizable = true;
  bool hidden = false;
  // Swap with the display's refresh; benchmarks turn it off.
  bool vsync = true;
  // Wait out the rest of each frame at Time::targetFrameRate (when it is set).
  bool capFrameRate = true;
  // Phones on a desktop: the mouse acts as one finger and plain mouse events are dropped, so
  // that a click reaches the game once, as a touch.
  bool mouseAsFinger = false;
  // The "Mouse ScrollWheel" axis per wheel notch.
  float wheelStep = 1.0f;
};

// A service, so that it outlives the renderer drawing into its context (services go in reverse
// order of installation).
class Window : public Service {
 public:
  // Opens the window with its context current on this thread, and sets the platform's screen size
  // to the drawable size. Null with a reason when there is no display or no usable OpenGL.
  static Window* install(Engine& engine, const WindowOptions& options, std::string& error);
  ~Window() override;

  // Feeds every pending event to Input; false once the window was asked to close.
  bool pollEvents();
  // Shows the frame drawn, then waits out the frame's time at the target frame rate.
  void present();
  bool quitRequested() const;
  // Seconds between the last two presents, at most a quarter of a second.
  float frameTime() const;
  // Presents per second of the wall clock, over the latest ones.
  const FrameRate& frameRate() const;

  Vec2 windowSize() const;
  Vec2 drawableSize() const;
  // The virtual pad scripts drive (SdlGamepads.h), plugged in on first use.
  void virtualGamepadButton(GamepadButton button, bool down);
  void virtualGamepadAxis(GamepadAxis axis, float value);
  void unplugVirtualGamepad();
  // Text events for text fields (on by default).
  void setTextInput(bool on);
  // Video driver and context, for the dev log.
  std::string describe() const;

  struct Impl;

 private:
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
