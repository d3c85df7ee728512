/*
 * Registers the save mirror and the save window's component under the names the type registry
 * knows them by.
 */
#include "game/save/SaveTypes.h"

#include "engine/core/FieldCodec.h"
#include "game/save/Data_Management.h"
#include "game/save/SaveButton.h"

namespace game {

void registerSaveTypes(engine::TypeRegistry& types) {
  types.add<Data_Management>("Data_Management");
  types.add<SaveButton>("SaveButton");
}

}  // namespace game
