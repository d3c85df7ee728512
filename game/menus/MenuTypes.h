/*
 * Declares the call that adds the menu components to a registry.
 */
#pragma once
#include "engine/core/TypeRegistry.h"

namespace game {

void registerMenuTypes(engine::TypeRegistry& types);

}  // namespace game
