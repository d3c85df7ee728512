/*
 * Makes the settings components known to a type registry, each under a string equal to its class
 * name.
 */
#include "game/settings/SettingsTypes.h"

#include "engine/core/FieldCodec.h"
#include "game/settings/Settings_Manager.h"
#include "game/settings/Settings_Window.h"

namespace game {

void registerSettingsTypes(engine::TypeRegistry& types) {
  types.add<Settings_Manager>("Settings_Manager");
  types.add<Settings_Window>("Settings_Window");
}

}  // namespace game
