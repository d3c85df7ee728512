#pragma once
#include "engine/core/Engine.h"

namespace game {

// Registers every game component type with the engine.
void registerGameTypes(engine::Engine& engine);

}  // namespace game
