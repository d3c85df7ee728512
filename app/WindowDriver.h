#pragma once
#include "app/ScriptRunner.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Frame.h"

namespace app {

// Frames in the real window: events in, the frame, the picture out.
class WindowDriver : public FrameDriver {
 public:
  // `dt` fixed for scripts; zero to take the window's own frame time.
  WindowDriver(engine::Engine& engine, float dt) : engine_(engine), dt_(dt) {}

  void frame() override {
    auto& window = engine_.get<engine::Window>();
    open_ = window.pollEvents() && open_;
    engine::runFrame(engine_, dt_ > 0 ? dt_ : window.frameTime());
    window.present();
  }
  bool screenshot(const std::filesystem::path& file, std::string& error) override {
    return engine_.get<engine::Renderer>().screenshot(file, error);
  }
  bool open() const { return open_; }

 private:
  engine::Engine& engine_;
  float dt_;
  bool open_ = true;
};

}  // namespace app
