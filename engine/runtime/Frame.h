#pragma once
#include "engine/core/Engine.h"

namespace engine {

// One frame of the game, in the engine's fixed order. Both the window loop and the headless
// script runner call this, so tests run exactly what players run.
void runFrame(Engine& engine, float deltaTime);

// A frame in which no game code runs, for a game that has stopped: this frame's input is
// latched (so that a press can be noticed), then the UI is laid out and the picture rendered as
// the world stands.
void drawStill(Engine& engine);

}  // namespace engine
