#pragma once
#include <cassert>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routines.h"
#include "engine/core/Service.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

struct Systems;

namespace detail {
// One per service type; its address is the type's key among the engine's services. Comparing
// keys is a pointer compare, where comparing type_info may compare mangled names (components find
// their services on every enable and disable: a world of blocks does it millions of times).
template <class S>
inline constexpr char serviceKey = 0;
}  // namespace detail

// The engine's one context object: everything mutable the engine and the game share lives here.
class Engine {
 public:
  explicit Engine(uint64_t seed = 0);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  World& world() { return *world_; }
  Routines& routines() { return routines_; }
  Time& time() { return time_; }
  Random& random() { return random_; }
  DevLog& log() { return log_; }
  TypeRegistry& types() { return types_; }

  // The table of systems game code uses (engine/runtime/Systems.h), set once at start-up.
  const Systems& systems() const {
    assert(systems_ && "the engine's systems are set by createEngine");
    return *systems_;
  }
  void setSystems(std::shared_ptr<const Systems> systems) { systems_ = std::move(systems); }

  template <class S>
  S& add(std::unique_ptr<S> service) {
    assert(!find<S>());
    S& ref = *service;
    services_.emplace_back(&detail::serviceKey<S>, std::move(service));
    return ref;
  }
  template <class S>
  S* find() const {
    for (auto& [key, service] : services_)
      if (key == &detail::serviceKey<S>) return static_cast<S*>(service.get());
    return nullptr;
  }
  template <class S>
  S& get() const {
    S* s = find<S>();
    assert(s && "service not installed");
    return *s;
  }

 private:
  Time time_;
  DevLog log_;
  Random random_;
  TypeRegistry types_;
  Routines routines_;
  std::vector<std::pair<const char*, std::unique_ptr<Service>>> services_;
  std::shared_ptr<const Systems> systems_;  // shared: the core never needs its definition
  std::unique_ptr<World> world_;  // torn down first: components leave their services on the way
};

}  // namespace engine
