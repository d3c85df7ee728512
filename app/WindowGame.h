#pragma once
#include <memory>
#include <optional>
#include <ostream>

#include "app/FaultScreen.h"
#include "app/WindowDriver.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"

namespace app {

// The game in the window, as a player plays it: the build's first scene, then frames until the
// player quits. Faulty content met on the way, at the start or in any frame, stops the game
// on the fault screen.
class WindowGame {
 public:
  explicit WindowGame(engine::Engine& engine);
  // One frame; false once the game is over.
  bool frame();
  // 0, or 1 once faulty content stopped the game (its message on `err`).
  int finish(std::ostream& err) const { return fault_ ? fault_->finish(err) : 0; }

 private:
  void stop(const engine::ContentError& fault) { fault_.emplace(engine_, fault.what()); }

  engine::Engine& engine_;
  WindowDriver driver_;
  std::optional<FaultScreen> fault_;
};

}  // namespace app
