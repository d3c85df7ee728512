#pragma once
// Trigger contacts: which trigger colliders touch which colliders, and the enter/exit events when
// that changes (private to the physics module).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>

namespace engine {
class Collider;
}

namespace engine::detail {

class PhysicsWorld;
struct PhysicsObject;

class Triggers {
 public:
  // After a fixed step: reports the contacts that began or ended since the last step.
  void update(PhysicsWorld& world);
  // The collider left physics: its contacts end now.
  void left(Collider& collider);
  // The collider is being freed without hooks: its contacts are dropped unreported.
  void forget(Collider& collider);

  // A contact keeps going while the solids stay this close; it begins only when they touch.
  static constexpr float stayDistance = 0.01f;

 private:
  struct Pair {
    Collider* a = nullptr;  // the one with the lower id
    Collider* b = nullptr;
  };
  struct Event {
    bool enter = false;
    uint64_t key = 0;
    Pair pair;
  };
  using PairMap = std::map<uint64_t, Pair>;  // ordered by key, so events come in a stable order

  PairMap touching(PhysicsWorld& world) const;
  void test(PhysicsWorld& world, PhysicsObject& mover, PhysicsObject& other, PairMap& out) const;
  void drain();
  static void deliver(bool enter, Collider& self, Collider& other);

  PairMap contacts_;
  // Hooks may switch colliders off while events are delivered; their exits queue behind.
  std::deque<Event> queue_;
  bool draining_ = false;
};

}  // namespace engine::detail
