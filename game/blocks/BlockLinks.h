#pragma once

namespace game {

// What block editing asks of the rest of the character: a walk cancels a running destroy. The
// character's own component supplies it, so block editing knows nothing of the controller.
class BlockLinks {
 public:
  virtual ~BlockLinks() = default;

  virtual bool characterWalks() const = 0;
};

}  // namespace game
