#pragma once

namespace engine {

// Base of the engine's services (physics, input, audio, files, ...), owned by the Engine. Kept
// apart from Engine.h so that a service with no other tie to the core can be built on its own.
class Service {
 public:
  virtual ~Service() = default;
};

}  // namespace engine
