#pragma once
#include "engine/core/TypeRegistry.h"

namespace game {

// Registers the block building components scenes may name.
void registerBlocksTypes(engine::TypeRegistry& types);

}  // namespace game
