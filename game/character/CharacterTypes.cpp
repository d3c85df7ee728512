/*
 * Ties the text name "Character_Links" to its class in the given registry.
 */
#include "game/character/CharacterTypes.h"

#include "game/character/Character_Links.h"

namespace game {

void registerCharacterTypes(engine::TypeRegistry& types) { types.add<Character_Links>("Character_Links"); }

}  // namespace game
