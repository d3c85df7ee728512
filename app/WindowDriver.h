#pragma once
#include "app/ScriptRunner.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformBackend.h"
#include "engine/platform/StopSignals.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Frame.h"

namespace app {

// Frames in the real window, through the engine's platform: events in, the frame in the engine's
// order, the picture out and the frame paced.
class WindowDriver : public FrameDriver {
 public:
  // `dt` fixed for scripts; zero to take the platform clock's frame time.
  WindowDriver(engine::Engine& engine, float dt) : engine_(engine), dt_(dt) {}

  // A stop signal closes the window as the player would.
  void frame() override {
    auto& platform = engine_.get<engine::PlatformBackend>();
    open_ = platform.pollEvents() && open_ && !engine::stopSignal();
    engine::runFrame(engine_, dt_ > 0 ? dt_ : platform.frameTime());
    platform.present();
  }
  void still() override {
    auto& platform = engine_.get<engine::PlatformBackend>();
    open_ = platform.pollEvents() && open_ && !engine::stopSignal();
    engine::drawStill(engine_);
    platform.present();
  }
  bool screenshot(const std::filesystem::path& file, std::string& error) override {
    return engine_.get<engine::Renderer>().screenshot(file, error);
  }
  // Until the window is closed or the game quits.
  bool open() const { return open_ && !engine_.get<engine::Platform>().quitRequested(); }

 private:
  engine::Engine& engine_;
  float dt_;
  bool open_ = true;
};

}  // namespace app
