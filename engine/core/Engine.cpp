#include "engine/core/Engine.h"

namespace engine {

Engine::Engine(uint64_t seed) : random_(seed), routines_(time_, log_), world_(std::make_unique<World>(*this)) {}

Engine::~Engine() {
  world_->clear();
  world_.reset();
  // Services go in reverse order of installation: later ones may lean on earlier ones.
  while (!services_.empty()) services_.pop_back();
}

}  // namespace engine
