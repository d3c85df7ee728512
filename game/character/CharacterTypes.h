#pragma once
#include "engine/core/TypeRegistry.h"

namespace game {

// Registers the component where the character's parts meet.
void registerCharacterTypes(engine::TypeRegistry& types);

}  // namespace game
