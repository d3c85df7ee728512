#pragma once
#include <cstdint>

#include "game/save/SaveFile.h"

namespace game {

// The save flow's step for a generated world: its edits since the last save go into the world
// folder. The play of generated worlds supplies it, so the save flow knows nothing of grids.
class WorldKeeping {
 public:
  virtual ~WorldKeeping() = default;

  // Writes the edits of the world being played, for the save of digest `saveDigest`
  // (SaveFile::digestOf) written next; a failure leaves the folder as the last save left it
  // and names the fault.
  virtual Result<void, SaveFileError> keepWorld(std::uint64_t saveDigest) = 0;
};

}  // namespace game
