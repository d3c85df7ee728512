#include "app/MainLoop.h"

#include "app/WindowDriver.h"

namespace app {

int runMainLoop(std::unique_ptr<engine::Engine> engine, std::function<int(engine::Engine&)> finished) {
  WindowDriver driver(*engine, 0);
  while (driver.open()) driver.frame();
  return finished(*engine);
}

}  // namespace app
