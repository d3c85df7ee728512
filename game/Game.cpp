#include "game/Game.h"

#include "game/frame/FrameTypes.h"

namespace game {

void registerGameTypes(engine::Engine& engine) { registerFrameTypes(engine.types()); }

}  // namespace game
