#pragma once
#include <functional>
#include <memory>

#include "engine/core/Engine.h"

namespace app {

// Opens the build's first scene in the window and plays until the player closes it, then calls
// `finished` with the engine and returns its status: 1 instead when faulty content stopped the
// game (WindowGame.h). On the desktop the loop runs here. In a browser the page's animation
// frames drive it: this returns 0 at once, the engine lives on in the loop, and `finished` runs
// when the loop ends.
int runMainLoop(std::unique_ptr<engine::Engine> engine, std::function<int(engine::Engine&)> finished);

}  // namespace app
