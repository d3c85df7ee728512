#pragma once
#include "engine/core/Engine.h"

namespace engine {

// One frame of the game, in the engine's fixed order. Both the window loop and the headless
// script runner call this, so tests run exactly what players run.
void runFrame(Engine& engine, float deltaTime);

}  // namespace engine
