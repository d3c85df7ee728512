/*
 * Builds the JSON state dump and empties the logs it reports. The general keys come from the
 * engine's systems, with null for a measurement that is not available; then the game's hook gets
 * the same object to fill in its own part. Clearing works on the systems that hold the logs, so a
 * dump made earlier keeps its entries.
 */
#include "app/StateDump.h"

#include "engine/platform/FrameRate.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformBackend.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/scene/SceneManager.h"
#include "game/Game.h"

namespace app {

using nlohmann::json;

namespace {

json sceneLog(const engine::SceneManager& scenes) {
  // Starts as an array, since a default json is null and an empty history must dump as [].
  json log = json::array();
  for (const auto& e : scenes.history()) log.push_back({{"frame", e.frame}, {"name", e.name}});
  return log;
}

// The process's memory, so that scripts can watch it over a long run; null where unknown.
json memoryUse() {
  const auto memory = engine::processMemory();
  if (!memory) return nullptr;
  return {{"residentKiB", memory->residentKiB}, {"peakResidentKiB", memory->peakResidentKiB}};
}

}  // namespace

// Frames shown per second of the wall clock, for benchmarks of the real window.
json shownFrameRate(engine::Engine& engine) {
  const auto* platform = engine.find<engine::PlatformBackend>();
  const engine::FrameRate* rate = platform ? platform->shownFrameRate() : nullptr;
  // Null when there is no backend, the backend keeps no rate, or the rate has no value, so a
  // missing measurement is not read as 0.
  const auto perSecond = rate ? rate->framesPerSecond() : std::nullopt;
  if (!perSecond) return nullptr;
  return {{"framesPerSecond", *perSecond}, {"frames", rate->frames()}};
}

json makeStateDump(engine::Engine& engine) {
  const auto& scenes = engine.get<engine::SceneManager>();
  json dump = {
      {"scene", scenes.activeSceneName()},
      {"frame", engine.time().frameCount},
      {"time", engine.time().unscaledTime},
      {"platform", std::string(engine::platformKindName(engine.get<engine::Platform>().kind()))},
      {"memory", memoryUse()},
      {"frameRate", shownFrameRate(engine)},
      {"log", {{"sounds", json::array()}, {"cues", json::array()}, {"ads", json::array()}, {"scenes", sceneLog(scenes)}}},
  };
  // Comes last, so that the fixed keys cannot overwrite what the hook writes.
  game::hooks().dumpState(engine.systems(), dump);
  return dump;
}

void clearDumpLogs(engine::Engine& engine) {
  engine.get<engine::SceneManager>().clearHistory();
  game::hooks().clearLogs(engine.systems());
}

}  // namespace app
