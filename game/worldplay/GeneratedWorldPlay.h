#pragma once
// Entering and keeping a generated world. The world scene's load asks which blocks to use: for
// a generated world choice they are made from its seed and size here, with the edits the world
// folder kept laid over them, in place of the authored ones; the generator's objects and spawn
// point are kept for the scene as it wakes (World_Features, the character's controller). The
// chunks whose cells change are noted, and the save writes them into the world folder with the
// loot boxes emptied, which the scene's World_Features tells. For the authored world nothing changes. It sits on the universal object,
// which outlives every scene.
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/cells/Cells.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/BlockSection.h"
#include "game/save/WorldKeeping.h"
#include "game/world/WorldEdits.h"
#include "game/worldgen/WorldGenerator.h"

namespace engine {
class Engine;
}

namespace game {

class Data_Management;
class World_Features;

class GeneratedWorldPlay : public engine::Component, public engine::CellListener, public WorldKeeping {
 public:
  // Takes the scene loader's block supply, the grids' changes and the save's world step.
  void onCreate() override;
  void onDestroy() override;
  static void reflect(engine::TypeBuilder<GeneratedWorldPlay>&) {}

  // The one on the universal object, if it is there.
  static GeneratedWorldPlay* find(const engine::Systems& systems);

  // The blocks for the scene about to load; none keeps its file's.
  std::optional<engine::BlockSection> blocksFor(const std::string& scene);

  // The objects of the generated world the last world scene load entered; empty in the authored.
  const std::vector<worldgen::WorldObject>& objects() const { return objects_; }
  bool entersGenerated() const { return entersGenerated_; }
  // Whether a save kept this box as emptied: it is not placed again.
  bool emptied(const worldgen::WorldObject& box) const;
  // The world scene's objects of the generated world, which know the boxes emptied in it.
  void featuresEntered(const World_Features& features) { features_ = &features; }
  void featuresLeft(const World_Features& features);

  void gridJoined(engine::BlockGrid& grid) override;
  void gridLeft(engine::BlockGrid& grid) override;
  void cellChanged(engine::BlockGrid& grid, int x, int y) override;

  Result<void, SaveFileError> keepWorld(std::uint64_t saveDigest) override;

 private:
  Data_Management* mirror() const;
  void takeChunk(world::WorldEdits& edits, world::ChunkPos chunk) const;
  void takeEmptiedBoxes(world::WorldEdits& edits) const;

  std::vector<worldgen::WorldObject> objects_;
  bool entersGenerated_ = false;
  engine::BlockGrid* grid_ = nullptr;
  // The chunks whose cells changed since the world was entered or last kept.
  std::set<world::ChunkPos> changed_;
  const World_Features* features_ = nullptr;
};

}  // namespace game
