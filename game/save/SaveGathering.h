#pragma once

namespace game {

// The save flow's gathering step: the character puts its inventory, equipment, position and
// health into the save mirror. The character's own component supplies it, so the save flow
// knows none of those parts.
class SaveGathering {
 public:
  virtual ~SaveGathering() = default;

  virtual void gatherIntoMirror() = 0;
};

}  // namespace game
