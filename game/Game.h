#pragma once
#include "engine/core/Engine.h"

namespace game {

// Registers every game component type with the engine.
void registerGameTypes(engine::Engine& engine);

// Opens the first scene of the build, as a player's game starts. The build must list every scene
// the game loads, the main menu first: the main menu makes the universal object every other
// scene relies on. Throws ContentError naming the build list when it does not, or the fault of
// a scene that cannot be opened.
void openFirstScene(engine::Engine& engine);

}  // namespace game
