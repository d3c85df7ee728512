/*
 * Implements the platform on an SDL window, the OpenGL renderer and OpenAL audio, with the
 * SdlPlatformKind settling what differs between hosts. openDisplay() installs the window in the
 * engine and then the renderer; events, frames and virtual pad calls are forwarded to that window
 * and need it to exist. Opening and fetching files go to the kind's own functions and work without
 * a window.
 */
#include "engine/platforms/SdlPlatform.h"

#include <cassert>

#include "engine/audio/AudioBackend.h"
#include "engine/platforms/Window.h"
#include "engine/render/GlRenderer.h"

namespace engine {
namespace {

class SdlPlatform final : public PlatformBackend {
 public:
  explicit SdlPlatform(SdlPlatformKind kind) : kind_(kind) {}

  bool openDisplay(Engine& engine, const DisplayOptions& display, std::string& error) override {
    WindowOptions options;
    options.width = display.width;
    options.height = display.height;
    // A host that paces frames itself overrules the display's wish for a cap.
    options.capFrameRate = display.capFrameRate && !kind_.hostPacesFrames;
    options.fitDisplay = !kind_.hostSizesWindow;
    options.mouseAsFinger = display.mouseAsFinger;
    window_ = Window::install(engine, options, error);
    // The renderer is tried only once the window exists, and a failure of either fails the
    // display.
    return window_ && installGlRenderer(engine, error);
  }
  std::unique_ptr<AudioBackend> openAudioDevice(int voices, std::string& error) override {
    return createOpenAlBackend(voices, error);
  }
  bool pollEvents() override { return window().pollEvents(); }
  void present() override { window().present(); }
  float frameTime() const override { return window().frameTime(); }
  // May be asked before the display is open, unlike the calls that go through window().
  const FrameRate* shownFrameRate() const override { return window_ ? &window_->frameRate() : nullptr; }
  std::unique_ptr<Files> openFiles() override { return kind_.openFiles(); }
  bool fetchesFiles() const override { return kind_.fetchFile != nullptr; }
  void fetchFile(const std::string& path, std::function<void(bool arrived)> done) override {
    // Answers even when nothing can be fetched, so that the caller is not left waiting.
    if (!kind_.fetchFile) return done(false);
    kind_.fetchFile(path, std::move(done));
  }
  void virtualGamepadButton(GamepadButton button, bool down) override { window().virtualGamepadButton(button, down); }
  void virtualGamepadAxis(GamepadAxis axis, float value) override { window().virtualGamepadAxis(axis, value); }
  void unplugVirtualGamepad() override { window().unplugVirtualGamepad(); }

 private:
  Window& window() const {
    assert(window_ && "the display is not open");
    return *window_;
  }

  // The engine owns it; installed after this platform, it is torn down first, when nothing
  // calls the platform any more.
  Window* window_ = nullptr;
  SdlPlatformKind kind_;
};

}  // namespace

std::unique_ptr<PlatformBackend> createSdlPlatform(SdlPlatformKind kind) { return std::make_unique<SdlPlatform>(kind); }

}  // namespace engine
