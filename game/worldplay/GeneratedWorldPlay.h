#pragma once
// Entering a generated world. The world scene's load asks which blocks to use: for a generated
// world choice they are made from its seed and size here, in place of the authored ones, and the
// generator's objects and spawn point are kept for the scene as it wakes (World_Features, the
// character's controller). For the authored world nothing changes.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Service.h"
#include "engine/scene/BlockSection.h"
#include "game/worldgen/WorldGenerator.h"

namespace engine {
class Engine;
}

namespace game {

class GeneratedWorldPlay : public engine::Service {
 public:
  explicit GeneratedWorldPlay(engine::Engine& engine) : engine_(engine) {}

  // The blocks for the scene about to load; none keeps its file's.
  std::optional<engine::BlockSection> blocksFor(const std::string& scene);

  // The objects of the generated world the last world scene load entered; empty in the authored.
  const std::vector<worldgen::WorldObject>& objects() const { return objects_; }
  bool entersGenerated() const { return entersGenerated_; }

 private:
  engine::Engine& engine_;
  std::vector<worldgen::WorldObject> objects_;
  bool entersGenerated_ = false;
};

// Adds the service and hands the scene loader its block supply.
void installGeneratedWorldPlay(engine::Engine& engine);

}  // namespace game
