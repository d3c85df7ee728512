#include "game/worldplay/GeneratedWorldPlay.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/frame/Names.h"
#include "game/frame/ScriptManager.h"
#include "game/save/Data_Management.h"

namespace game {

std::optional<engine::BlockSection> GeneratedWorldPlay::blocksFor(const std::string& scene) {
  if (scene != frame::names::worldScene) return std::nullopt;
  ScriptManager* hub = ScriptManager::find(engine_);
  if (!hub) return std::nullopt;
  Data_Management& data = *hub->dataManagement;
  data.enteredWorld = world::worldToEnter(data.worldChoice);
  objects_.clear();
  data.generatedSpawn.reset();
  entersGenerated_ = data.enteredWorld.kind == world::WorldChoice::Kind::generated;
  if (!entersGenerated_) return std::nullopt;
  worldgen::GeneratedWorld made = worldgen::generateWorld(data.enteredWorld.seed, data.enteredWorld.size);
  objects_ = std::move(made.objects);
  data.generatedSpawn = engine::Vec3(made.spawn.x, made.spawn.y, 0);
  return std::move(made.blocks);
}

void installGeneratedWorldPlay(engine::Engine& engine) {
  auto& play = engine.add(std::make_unique<GeneratedWorldPlay>(engine));
  engine.get<engine::SceneManager>().setBlockSupply([&play](const std::string& scene) { return play.blocksFor(scene); });
}

}  // namespace game
