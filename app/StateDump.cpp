#include "app/StateDump.h"

#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "game/GameDump.h"

namespace app {

using nlohmann::json;

namespace {

json sceneLog(const engine::SceneManager& scenes) {
  json log = json::array();
  for (const auto& e : scenes.history()) log.push_back({{"frame", e.frame}, {"name", e.name}});
  return log;
}

}  // namespace

json makeStateDump(engine::Engine& engine) {
  const auto& scenes = engine.get<engine::SceneManager>();
  json dump = {
      {"scene", scenes.activeSceneName()},
      {"frame", engine.time().frameCount},
      {"time", engine.time().time},
      {"platform", std::string(engine::platformKindName(engine.get<engine::Platform>().kind()))},
      {"log", {{"sounds", json::array()}, {"cues", json::array()}, {"ads", json::array()}, {"scenes", sceneLog(scenes)}}},
  };
  game::dumpGameState(engine, dump);
  return dump;
}

void clearDumpLogs(engine::Engine& engine) {
  engine.get<engine::SceneManager>().clearHistory();
  game::clearGameLogs(engine);
}

}  // namespace app
