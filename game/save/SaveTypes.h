#pragma once
#include "engine/core/TypeRegistry.h"

namespace game {

// The save mirror and the save flow's components.
void registerSaveTypes(engine::TypeRegistry& types);

}  // namespace game
