#include "game/frame/FrameTypes.h"

#include "game/frame/SmallComponents.h"

namespace game {

void registerFrameTypes(engine::TypeRegistry& types) {
  types.add<DontDestroyOnLoad>("DontDestroyOnLoad");
  types.add<Application_TargetFrameRate>("Application_TargetFrameRate");
  types.add<openScene>("openScene");
}

}  // namespace game
