/*
 * Plays frames until one returns false; `finished` runs even after a fault, whose status 1 then
 * wins.
 */
#include "app/MainLoop.h"

#include <iostream>

#include "app/WindowGame.h"

namespace app {

int runMainLoop(std::unique_ptr<engine::Engine> engine, std::function<int(engine::Engine&)> finished) {
  WindowGame game(*engine);
  while (game.frame()) {
  }
  const int status = finished(*engine);
  return game.finish(std::cerr) ? 1 : status;
}

}  // namespace app
