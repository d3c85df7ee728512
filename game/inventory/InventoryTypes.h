/*
 * Declares the one function that registers the inventory's component types.
 */
#pragma once
#include "engine/core/TypeRegistry.h"

namespace game {

void registerInventoryTypes(engine::TypeRegistry& types);

}  // namespace game
