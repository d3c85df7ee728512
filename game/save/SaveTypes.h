#pragma once
#include "engine/core/TypeRegistry.h"

namespace game {

// The save flow's components (the save mirror itself registers with the frame's).
void registerSaveTypes(engine::TypeRegistry& types);

}  // namespace game
