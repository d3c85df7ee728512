/*
 * Binds each player component class to the name the type registry knows it by. JumpPad reacts on
 * the character, while JumpPadInfo holds the pad's bounce height.
 */
#include "game/player/PlayerTypes.h"

#include "engine/core/FieldCodec.h"
#include "game/player/Camera_Follow.h"
#include "game/player/Player_Controller.h"
#include "game/player/Player_HealthSystem.h"

namespace game {

void registerPlayerTypes(engine::TypeRegistry& types) {
  types.add<Player_Controller>("Player_Controller");
  types.add<JumpPad>("JumpPad");
  types.add<JumpPadInfo>("JumpPadInfo");
  types.add<Camera_Follow>("Camera_Follow");
  types.add<Player_HealthSystem>("Player_HealthSystem");
  types.add<Lava>("Lava");
}

}  // namespace game
