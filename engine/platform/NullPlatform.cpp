#include "engine/platform/NullPlatform.h"

#include "engine/audio/AudioBackend.h"
#include "engine/platform/PosixFiles.h"
#include "engine/render/RenderModule.h"

namespace engine {
namespace {

class NullPlatform final : public PlatformBackend {
 public:
  explicit NullPlatform(float frameTime) : frameTime_(frameTime) {}

  // The screen keeps the size the engine was started with.
  bool openDisplay(Engine& engine, const DisplayOptions&, std::string&) override {
    installHeadlessRenderer(engine);
    return true;
  }
  // No device, and none wanted: the engine plays silently without a warning.
  std::unique_ptr<AudioBackend> openAudioDevice(int, std::string&) override { return nullptr; }
  bool pollEvents() override { return true; }
  void present() override {}
  float frameTime() const override { return frameTime_; }
  std::unique_ptr<Files> openFiles() override { return openRealFiles(); }

 private:
  float frameTime_;
};

}  // namespace

std::unique_ptr<PlatformBackend> createNullPlatform(float frameTime) { return std::make_unique<NullPlatform>(frameTime); }

}  // namespace engine
