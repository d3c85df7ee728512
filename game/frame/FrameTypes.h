/*
 * Declares the single call that registers the frame's component types.
 */
#pragma once
#include "engine/core/TypeRegistry.h"

namespace game {

void registerFrameTypes(engine::TypeRegistry& types);

}  // namespace game
