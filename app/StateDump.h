#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace app {

// The state dump of the script runner: fixed keys, filled by the systems that exist.
nlohmann::json makeStateDump(engine::Engine& engine);
// Empties the logs the dump reports.
void clearDumpLogs(engine::Engine& engine);

}  // namespace app
