#include "engine/platforms/NullPlatform.h"

#include "engine/audio/AudioBackend.h"
#include "engine/input/Input.h"
#include "engine/platform/PosixFiles.h"
#include "engine/render/RenderModule.h"

namespace engine {
namespace {

class NullPlatform final : public PlatformBackend {
 public:
  explicit NullPlatform(float frameTime) : frameTime_(frameTime) {}

  // The screen keeps the size the engine was started with.
  bool openDisplay(Engine& engine, const DisplayOptions&, std::string&) override {
    input_ = engine.find<Input>();
    installHeadlessRenderer(engine);
    return true;
  }
  // No device, and none wanted: the engine plays silently without a warning.
  std::unique_ptr<AudioBackend> openAudioDevice(int, std::string&) override { return nullptr; }
  bool pollEvents() override { return true; }
  void present() override {}
  float frameTime() const override { return frameTime_; }
  std::unique_ptr<Files> openFiles() override { return openRealFiles(); }

  // The virtual pad's state goes straight to Input, as a real pad's events would.
  void virtualGamepadButton(GamepadButton button, bool down) override {
    if (plugIn()) input_->gamepadButtonEvent(button, down);
  }
  void virtualGamepadAxis(GamepadAxis axis, float value) override {
    if (plugIn()) input_->gamepadAxisEvent(axis, value);
  }
  void unplugVirtualGamepad() override {
    if (!input_ || !plugged_) return;
    plugged_ = false;
    input_->gamepadConnectionEvent(false);
  }

 private:
  bool plugIn() {
    if (!input_) return false;
    if (!plugged_) input_->gamepadConnectionEvent(true);
    plugged_ = true;
    return true;
  }

  float frameTime_;
  Input* input_ = nullptr;  // the engine's, once the display is open
  bool plugged_ = false;
};

}  // namespace

std::unique_ptr<PlatformBackend> createNullPlatform(float frameTime) { return std::make_unique<NullPlatform>(frameTime); }

}  // namespace engine
