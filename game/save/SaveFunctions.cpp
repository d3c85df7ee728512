// Data_Management.SaveFunctions: the save flow's gathering step. It lives apart from the rest
// of Data_Management because it asks the world's character to gather itself, which the save
// mirror on the universal object has no part in.
#include "engine/core/Engine.h"
#include "engine/runtime/Systems.h"
#include "game/frame/Names.h"
#include "game/save/Data_Management.h"
#include "game/save/SaveGathering.h"

namespace game {

// The name and colours are not gathered: they entered the mirror in the creator or from the
// save and do not change in the world.
Result<void, SaveFileError> Data_Management::SaveFunctions() {
  if (engine::GameObject* character = systems().world.find(frame::names::character))
    if (auto* gathering = character->getComponent<SaveGathering>()) gathering->gatherIntoMirror();
  return Save();
}

}  // namespace game
