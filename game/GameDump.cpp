#include "game/GameDump.h"

namespace game {

using nlohmann::json;

void dumpGameState(engine::Engine&, json& dump) {
  for (const char* key : {"saveFileExists", "saveMirror", "character", "inventory", "blocks", "camera", "loot", "ads"})
    dump[key] = nullptr;
  dump["pickups"] = json::array();
}

void clearGameLogs(engine::Engine&) {}

}  // namespace game
