/*
 * Declares the one call that adds the player's components to a type registry.
 */
#pragma once
#include "engine/core/TypeRegistry.h"

namespace game {

void registerPlayerTypes(engine::TypeRegistry& types);

}  // namespace game
