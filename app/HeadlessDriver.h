#pragma once
#include "app/ScriptRunner.h"
#include "engine/runtime/Frame.h"

namespace app {

// Frames with no window, GPU or sound device: what tests and tools run.
class HeadlessDriver : public FrameDriver {
 public:
  HeadlessDriver(engine::Engine& engine, float dt) : engine_(engine), dt_(dt) {}
  void frame() override { engine::runFrame(engine_, dt_); }
  void still() override { engine::drawStill(engine_); }
  bool screenshot(const std::filesystem::path&, std::string& error) override {
    error = "no renderer in --headless";
    return false;
  }

 private:
  engine::Engine& engine_;
  float dt_;
};

}  // namespace app
