#pragma once
// On the world scene: in a generated world, the authored world's lava, jump pads and loot boxes
// give way to the generator's, made from the world's templates as the authored scene makes its
// own. In the authored world it does nothing.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Prefab;
}

namespace game {

namespace worldgen {
struct WorldObject;
}

class World_Features : public engine::Component {
 public:
  void onCreate() override;

  static void reflect(engine::TypeBuilder<World_Features>&) {}

 private:
  void removeAuthored();
  void place(const worldgen::WorldObject& object, int& pools);
  void placeBox(const worldgen::WorldObject& box);
  void placeLava(const worldgen::WorldObject& pool, int number);
  std::shared_ptr<engine::Prefab> templateAt(const char* path);
};

}  // namespace game
