// Data_Management.SaveFunctions: the save flow's gathering step. It lives apart from the rest
// of Data_Management because it asks the world's character to gather itself, which the save
// mirror on the universal object has no part in.
#include "engine/core/Engine.h"
#include "engine/runtime/Systems.h"
#include "game/frame/Names.h"
#include "game/save/Data_Management.h"
#include "game/save/SaveGathering.h"
#include "game/save/WorldKeeping.h"

namespace game {

// The name and colours are not gathered: they entered the mirror in the creator or from the
// save and do not change in the world. A generated world's edits go first, naming the save they
// go with: when they cannot be kept, the save file stays as it was too, and when the save file
// is not written after them, the next load takes the world before them.
Result<void, SaveFileError> Data_Management::SaveFunctions() {
  if (engine::GameObject* character = systems().world.find(frame::names::character))
    if (auto* gathering = character->getComponent<SaveGathering>()) gathering->gatherIntoMirror();
  const auto digest = SaveFile::digestOf(mirror());
  if (!digest) {
    systems().log.error("the game could not be saved: " + digest.error().message);
    return engine::Failure{digest.error()};
  }
  if (worldKeeping)
    if (auto kept = worldKeeping->keepWorld(*digest); !kept) {
      systems().log.error("the game could not be saved: " + kept.error().message);
      return kept;
    }
  return Save();
}

}  // namespace game
