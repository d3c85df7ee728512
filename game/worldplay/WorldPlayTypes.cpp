/*
 * Adds the components that run generated worlds to the type registry, each under its class name.
 */
#include "game/worldplay/WorldPlayTypes.h"

#include "game/worldplay/GeneratedWorldPlay.h"
#include "game/worldplay/World_Features.h"

namespace game {

void registerWorldPlayTypes(engine::TypeRegistry& types) {
  types.add<World_Features>("World_Features");
  types.add<GeneratedWorldPlay>("GeneratedWorldPlay");
}

}  // namespace game
