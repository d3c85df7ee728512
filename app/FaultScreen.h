#pragma once
#include <chrono>
#include <ostream>
#include <string>

#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"

namespace app {

// How a game stopped by faulty content ends in a window: the fault on screen over the scene it
// was in (engine/ui/FaultNotice.h), until the player presses anything or closes the window, or
// `shownFor` has passed; then its message on stderr and exit status 1. No game code runs
// meanwhile: the game cannot go on with a scene it could not build.
class FaultScreen {
 public:
  static constexpr std::chrono::seconds shownFor{20};

  FaultScreen(engine::Engine& engine, std::string message);
  // One still frame on `driver`; false once the screen has been shown long enough.
  bool frame(FrameDriver& driver);
  // Says what failed on `err`; the game's exit status.
  int finish(std::ostream& err) const;
  const std::string& message() const { return message_; }

 private:
  engine::Engine& engine_;
  std::string message_;
  std::chrono::steady_clock::time_point shownAt_;
};

}  // namespace app
