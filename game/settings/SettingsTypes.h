#pragma once
#include "engine/core/TypeRegistry.h"

namespace game {

// Registers the settings' component types.
void registerSettingsTypes(engine::TypeRegistry& types);

}  // namespace game
