#pragma once
#include <nlohmann/json.hpp>

#include "engine/runtime/Systems.h"

namespace game {

// Adds the game's keys to the state dump (saveMirror, character, inventory, blocks, camera, ...),
// null for systems that are not in the current scene.
void dumpGameState(const engine::Systems& systems, nlohmann::json& dump);
void clearGameLogs(const engine::Systems& systems);

}  // namespace game
