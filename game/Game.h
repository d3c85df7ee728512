#pragma once
#include "engine/runtime/GameHooks.h"

namespace game {

// The game's side of the seam: its types and its state dump (GameDump.h).
engine::GameHooks hooks();

// Registers every game component type with the engine.
void registerGameTypes(engine::TypeRegistry& types);

// Opens the first scene of the build, as a player's game starts. The build must list every scene
// the game loads, the main menu first: the main menu makes the universal object every other
// scene relies on. Throws ContentError naming the build list when it does not, or the fault of
// a scene that cannot be opened.
void openFirstScene(const engine::Systems& systems);

}  // namespace game
