/*
 * Declares the registration of the advertising components with a type registry.
 */
#pragma once
#include "engine/core/TypeRegistry.h"

namespace game {

void registerAdsTypes(engine::TypeRegistry& types);

}  // namespace game
