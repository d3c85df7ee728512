/*
 * Compares the collider pairs touching now with the remembered ones and reports the differences to
 * the components on both sides. Changes go through one queue, which is drained in order even when
 * a hook causes further changes. An ended contact is forgotten as its exit is queued, while a new
 * one is remembered only when its enter is delivered.
 */
#include "engine/physics/detail/Triggers.h"

#include <set>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine::detail {

namespace {

// Callers pass the lower id first, so a pair has one key whichever side found it. Ids 1 and 2 give
// 0x100000002.
uint64_t keyOf(uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }

struct Candidates : btBroadphaseAabbCallback {
  std::vector<PhysicsObject*> found;
  bool process(const btBroadphaseProxy* proxy) override {
    found.push_back(recordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
    return true;
  }
};

struct PartContact {
  Collider* first = nullptr;
  Collider* second = nullptr;
  float distance = 0;
};

struct ContactCollector : btCollisionWorld::ContactResultCallback {
  std::vector<PartContact> contacts;
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                           const btCollisionObjectWrapper* wrap1, int, int index1) override {
    Collider* c0 = recordOf(wrap0->getCollisionObject())->part(index0);
    Collider* c1 = recordOf(wrap1->getCollisionObject())->part(index1);
    if (c0 && c1) contacts.push_back({c0, c1, point.getDistance()});
    return 0;
  }
};

}  // namespace

void Triggers::update(PhysicsWorld& world) {
  const PairMap now = touching(world);
  for (auto it = contacts_.begin(); it != contacts_.end();) {
    if (now.count(it->first)) {
      ++it;
      continue;
    }
    queue_.push_back({false, it->first, it->second});
    it = contacts_.erase(it);
  }
  // New pairs are not stored yet: drain() does that once it has checked that both colliders are
  // still live.
  for (const auto& [key, pair] : now)
    if (!contacts_.count(key)) queue_.push_back({true, key, pair});
  drain();
}

// Starts from the movers only, so two objects that are both not movers are never paired. Two
// movers find each other from both sides; ordering their pointers in the set makes the narrow test
// run once.
Triggers::PairMap Triggers::touching(PhysicsWorld& world) const {
  PairMap out;
  std::set<std::pair<PhysicsObject*, PhysicsObject*>> tested;
  world.forEachMover([&](PhysicsObject& mover) {
    btVector3 low, high;
    mover.object->getCollisionShape()->getAabb(mover.object->getWorldTransform(), low, high);
    // Widened so that a pair that has drifted slightly apart still comes up as a candidate;
    // otherwise its contact could end before the gap reaches stayDistance.
    const btVector3 slack(stayDistance, stayDistance, stayDistance);
    Candidates candidates;
    world.bullet().getBroadphase()->aabbTest(low - slack, high + slack, candidates);
    for (PhysicsObject* other : candidates.found) {
      if (other == &mover || (!mover.trigger && !other->trigger)) continue;
      if (!tested.insert(std::minmax(&mover, other)).second) continue;
      test(world, mover, *other, out);
    }
  });
  return out;
}

// Compound objects can report several points and parts for one call. They are sorted out by
// collider ids, and repeated points of one pair fall on the same map entry.
void Triggers::test(PhysicsWorld& world, PhysicsObject& mover, PhysicsObject& other, PairMap& out) const {
  ContactCollector collector;
  collector.m_closestDistanceThreshold = stayDistance;
  world.bullet().contactPairTest(mover.object.get(), other.object.get(), collector);
  for (const PartContact& c : collector.contacts) {
    GameObject& o1 = c.first->gameObject();
    GameObject& o2 = c.second->gameObject();
    // Parts of one object do not trigger each other; objects on their way out start nothing new.
    if (&o1 == &o2 || (!c.first->isTrigger && !c.second->isTrigger)) continue;
    const uint32_t id1 = PhysicsWorld::idOf(*c.first), id2 = PhysicsWorld::idOf(*c.second);
    const uint64_t key = id1 < id2 ? keyOf(id1, id2) : keyOf(id2, id1);
    const bool known = contacts_.count(key) != 0;
    // A gap of 0.005 keeps a known contact but does not begin one, which stops a pair hovering at
    // the surface from flickering between enter and exit.
    if (!known && (c.distance > 0 || o1.isDestroyed() || o2.isDestroyed())) continue;
    out[key] = id1 < id2 ? Pair{c.first, c.second} : Pair{c.second, c.first};
  }
}

// May be called from a hook. The exits are then only queued, and the drain() already running
// delivers them.
void Triggers::left(Collider& collider) {
  for (auto it = contacts_.begin(); it != contacts_.end();) {
    if (it->second.a != &collider && it->second.b != &collider) {
      ++it;
      continue;
    }
    queue_.push_back({false, it->first, it->second});
    it = contacts_.erase(it);
  }
  drain();
}

// Queued events hold raw pointers too, so they must go along with the contacts before the collider
// is freed.
void Triggers::forget(Collider& collider) {
  std::erase_if(contacts_, [&](const auto& entry) { return entry.second.a == &collider || entry.second.b == &collider; });
  std::erase_if(queue_, [&](const Event& e) { return e.pair.a == &collider || e.pair.b == &collider; });
}

void Triggers::drain() {
  // A nested call leaves its events to the outer loop, so both sides hear of one event before the
  // next starts.
  if (draining_) return;
  draining_ = true;
  while (!queue_.empty()) {
    const Event e = queue_.front();
    queue_.pop_front();
    if (e.enter) {
      // A hook earlier in this batch may have switched one of them off: that contact never began.
      if (!e.pair.a->isLive() || !e.pair.b->isLive() || contacts_.count(e.key)) continue;
      // Stored before the hooks run, so that a hook switching a collider off lets left() find this
      // contact and queue its exit.
      contacts_[e.key] = e.pair;
    }
    deliver(e.enter, *e.pair.a, *e.pair.b);
    deliver(e.enter, *e.pair.b, *e.pair.a);
  }
  draining_ = false;
}

void Triggers::deliver(bool enter, Collider& self, Collider& other) {
  // Hooks may add components; walk a copy. Nothing is freed before the end of the frame.
  std::vector<Component*> targets;
  for (const auto& c : self.gameObject().components()) targets.push_back(c.get());
  for (Component* c : targets) {
    if (enter) c->onTriggerEnter(other);
    else c->onTriggerExit(other);
  }
}

}  // namespace engine::detail
