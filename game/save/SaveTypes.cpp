#include "game/save/SaveTypes.h"

#include "engine/core/FieldCodec.h"
#include "game/save/SaveButton.h"

namespace game {

void registerSaveTypes(engine::TypeRegistry& types) { types.add<SaveButton>("SaveButton"); }

}  // namespace game
