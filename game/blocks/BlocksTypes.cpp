/*
 * Registers the block editing component under the name scenes use.
 */
#include "game/blocks/BlocksTypes.h"

#include "game/blocks/Player_BlockManipulation.h"

namespace game {

void registerBlocksTypes(engine::TypeRegistry& types) { types.add<Player_BlockManipulation>("Player_BlockManipulation"); }

}  // namespace game
