#pragma once
// On the world scene: in a generated world, the authored world's lava, jump pads and loot boxes
// give way to the generator's, made from the world's templates as the authored scene makes its
// own. Only those near the view stand in the scene (worldplay/Tunables.h says how near): they
// are made as the character and the camera come near and removed once both are far, so that
// however far the player walks the scene holds about as many. A loot box taken out keeps what
// was left in it for when it comes back; one emptied stays gone. In the authored world it does
// nothing.
#include <array>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "game/loot/LootSystem_LootBox.h"
#include "game/world/WorldEdits.h"
#include "game/worldgen/WorldGenerator.h"

namespace engine {
class Prefab;
}

namespace game {

class GeneratedWorldPlay;

class World_Features : public engine::Component {
 public:
  void onCreate() override;
  void onDestroy() override;
  // Follows the view: what came near is made, what fell far behind is removed.
  void onFrame() override;

  // Adds the cells of the boxes emptied in this visit: shrinking, shrunk away, or taken out of
  // the scene with nothing left.
  void addEmptiedBoxes(std::set<world::CellPos>& cells) const;
  // How many of the generator's objects stand in the scene now.
  size_t placedCount() const { return placed_.size(); }

  static void reflect(engine::TypeBuilder<World_Features>&) {}

 private:
  struct Feature {
    worldgen::WorldObject object;
    world::ChunkPos chunk;
    int pool = 0;  // a lava pool's number, from 1, in the generator's order
    engine::ObjectRef made;
    bool placed = false;
    bool emptied = false;  // a box: emptied in a save, or in this visit
    std::optional<LootSystem_LootBox::Contents> kept;
  };

  // The chunks the view looks from: the character's and the camera's.
  struct Views {
    std::array<world::ChunkPos, 2> chunks{};
    size_t count = 0;
    bool operator==(const Views&) const = default;
  };

  void removeAuthored();
  // In the first frame, when the character stands where it starts.
  void placeCamera();
  void takeObjects(const GeneratedWorldPlay& play);
  Views viewChunks() const;
  void bringNear(const Views& views);
  void removeFar(const Views& views);
  void place(Feature& feature);
  void remove(Feature& feature);
  engine::GameObject& placeBox(Feature& box);
  engine::GameObject& placeLava(const Feature& pool);
  std::shared_ptr<engine::Prefab> templateAt(const char* path);

  // Left to right by chunk column, so that the columns near a view are found by bisection.
  std::vector<Feature> features_;
  // Indices into features_ of those standing in the scene.
  std::vector<size_t> placed_;
  Views lastViews_;
  engine::ObjectRef character_, camera_;
  bool entered_ = false, cameraPlaced_ = false;
  // Where the scene puts the camera, from the authored spawn.
  engine::Vec3 cameraFromSpawn_{0};
};

}  // namespace game
