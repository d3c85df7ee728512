/*
 * Registers the components of the menus, the character creator and the world choice. Each string
 * is written out apart from its class, so renaming a class does not change the name it is
 * registered under.
 */
#include "game/menus/MenuTypes.h"

#include "engine/core/FieldCodec.h"
#include "game/menus/GameOver.h"
#include "game/menus/MainMenu.h"
#include "game/menus/PauseMenu.h"
#include "game/menus/PlayerCreation.h"
#include "game/menus/WorldChoiceWindow.h"

namespace game {

void registerMenuTypes(engine::TypeRegistry& types) {
  types.add<MainMenu>("MainMenu");
  types.add<MainMenu_Camera>("MainMenu_Camera");
  types.add<MainMenu_Music>("MainMenu_Music");
  types.add<PlayerCreation>("PlayerCreation");
  types.add<Player_GetCreationData>("Player_GetCreationData");
  types.add<GameOver>("GameOver");
  types.add<PauseMenu>("PauseMenu");
  types.add<WorldChoiceWindow>("WorldChoiceWindow");
}

}  // namespace game
