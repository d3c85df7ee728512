#pragma once
// What a platform supplies the engine: every device the game touches, behind one interface.
//
//   display  the window and its GL context, with the renderer drawing into it
//   audio    the sound device's voices
//   events   keyboard, mouse, touch, text and gamepads (plugged in and out at any time), fed
//            into engine::Input
//   gamepad  a virtual pad that scripts drive, so that no hardware is needed
//   clock    the time a frame took, and pacing to the target frame rate
//   files    the data directory's files (platform/Files.h: bounded read of regular files,
//            durable write, rename, link, copy, remove, directory sync, temporary files of this
//            process's own, the directory's lock; FileReplacement.h builds atomic replace on
//            them, and the save its backup)
//   fetch    files a browser page downloads when first needed instead of packaging them (the
//            fallback font); the other platforms have their files on disk
//
// Three platforms exist, in engine/platforms/. The desktop one (DesktopPlatform.h; SDL2, OpenGL,
// OpenAL) lives in its own libraries above the device-free engine and is built only with
// BLOCKSIDE_DESKTOP. The web one (WebPlatform.h) is the same devices in a browser page, built by
// emscripten. The null one (NullPlatform.h) stands in for every device, so the same scenes run
// in tests, in tools and under --headless. The application picks one and hands it to createEngine.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Service.h"
#include "engine/input/Gamepad.h"

namespace engine {

class AudioBackend;
class FrameRate;
class Engine;
class Files;

// What the display is asked for; the platform may give more pixels (high-DPI screens).
struct DisplayOptions {
  int width = 1280, height = 720;  // in screen units
  // Wait out the rest of each frame at Time::targetFrameRate (when it is set).
  bool capFrameRate = true;
  // Phones on a desktop: the mouse acts as one finger, so that a click reaches the game once.
  bool mouseAsFinger = false;
};

// A service, installed before everything it opens, so that it outlives them (services go in
// reverse order of installation).
class PlatformBackend : public Service {
 public:
  // Display: opens the window and its context and installs the Renderer drawing into it (the
  // render scene must be installed first); sets the platform's screen size to what it drew.
  // False with a reason when there is no display or no usable GL.
  virtual bool openDisplay(Engine& engine, const DisplayOptions& options, std::string& error) = 0;

  // Audio: `voices` voices on the sound device. Null when there is none: with a reason when a
  // device was wanted but could not be opened (the engine warns once and plays silently), with
  // none from a platform that has no device to open.
  virtual std::unique_ptr<AudioBackend> openAudioDevice(int voices, std::string& error) = 0;

  // Events: feeds every pending event into engine::Input; false once the player asked to quit.
  virtual bool pollEvents() = 0;

  // Clock: shows the frame drawn, then waits out the frame's time at the target frame rate.
  virtual void present() = 0;
  // Clock: seconds the last frame took, as the next frame's time step.
  virtual float frameTime() const = 0;
  // Clock: the frames shown per second of the wall clock over the latest frames (at most
  // FrameRate::window), and how many; null where nothing is shown.
  virtual const FrameRate* shownFrameRate() const { return nullptr; }

  // Gamepad: a virtual pad, plugged in on first use. The null platform hands its state to
  // engine::Input directly; the desktop one attaches SDL's virtual joystick, whose events come
  // back through the game controller API as a real pad's do. Unplugging lets go of all it held.
  virtual void virtualGamepadButton(GamepadButton button, bool down) = 0;
  virtual void virtualGamepadAxis(GamepadAxis axis, float value) = 0;
  virtual void unplugVirtualGamepad() = 0;

  // Files: the service for the persistent data directory. Both platforms use the real file
  // system; tests hand the engine the in-memory twin (MemoryFiles.h) through EngineOptions.
  virtual std::unique_ptr<Files> openFiles() = 0;

  // Fetch: whether files can be brought on demand, and bringing the one the page serves for a
  // system path to that path; `done` runs on the main thread, with whether it arrived.
  virtual bool fetchesFiles() const { return false; }
  virtual void fetchFile(const std::string& /*path*/, std::function<void(bool arrived)> done) { done(false); }
};

}  // namespace engine
