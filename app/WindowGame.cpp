/*
 * Opens the first scene, then runs one window frame per call; a ContentError from either brings up
 * the fault screen, which takes over later frames.
 */
#include "app/WindowGame.h"

#include "game/Game.h"

namespace app {

WindowGame::WindowGame(engine::Engine& engine) : engine_(engine), driver_(engine, 0) {
  try {
    game::openFirstScene(engine_.systems());
  } catch (const engine::ContentError& e) {
    stop(e);
  }
}

bool WindowGame::frame() {
  if (fault_) return fault_->frame(driver_) && driver_.open();
  try {
    driver_.frame();
  } catch (const engine::ContentError& e) {
    stop(e);
  }
  return driver_.open();
}

}  // namespace app
