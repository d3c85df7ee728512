/*
 * Declares the call that adds the loot components to a registry.
 */
#pragma once
#include "engine/core/TypeRegistry.h"

namespace game {

void registerLootTypes(engine::TypeRegistry& types);

}  // namespace game
