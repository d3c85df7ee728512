/*
 * Declares the one call that registers both world play components.
 */
#pragma once
#include "engine/core/TypeRegistry.h"

namespace game {

void registerWorldPlayTypes(engine::TypeRegistry& types);

}  // namespace game
