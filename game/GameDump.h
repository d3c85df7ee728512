#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace game {

// Adds the game's keys to the state dump (saveMirror, character, inventory, blocks, camera, ...),
// null for systems that are not in the current scene.
void dumpGameState(engine::Engine& engine, nlohmann::json& dump);
void clearGameLogs(engine::Engine& engine);

}  // namespace game
