#include "engine/platform/WebPlatform.h"

#include <cassert>

#include "engine/audio/AudioBackend.h"
#include "engine/platform/WebFiles.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"

namespace engine {
namespace {

class WebPlatform final : public PlatformBackend {
 public:
  bool openDisplay(Engine& engine, const DisplayOptions& display, std::string& error) override {
    WindowOptions options;
    options.width = display.width;
    options.height = display.height;
    // The browser calls each frame at the display's refresh: waiting in a frame would stall
    // the page.
    options.capFrameRate = false;
    options.mouseAsFinger = display.mouseAsFinger;
    window_ = Window::install(engine, options, error);
    return window_ && installGlRenderer(engine, error);
  }
  std::unique_ptr<AudioBackend> openAudioDevice(int voices, std::string& error) override {
    return createOpenAlBackend(voices, error);
  }
  bool pollEvents() override { return window().pollEvents(); }
  void present() override { window().present(); }
  float frameTime() const override { return window().frameTime(); }
  std::unique_ptr<Files> openFiles() override { return openWebFiles(); }
  void virtualGamepadButton(GamepadButton button, bool down) override { window().virtualGamepadButton(button, down); }
  void virtualGamepadAxis(GamepadAxis axis, float value) override { window().virtualGamepadAxis(axis, value); }
  void unplugVirtualGamepad() override { window().unplugVirtualGamepad(); }

 private:
  Window& window() const {
    assert(window_ && "the display is not open");
    return *window_;
  }

  // The engine owns it; installed after this platform, it is torn down first.
  Window* window_ = nullptr;
};

}  // namespace

std::unique_ptr<PlatformBackend> createWebPlatform() { return std::make_unique<WebPlatform>(); }

}  // namespace engine
