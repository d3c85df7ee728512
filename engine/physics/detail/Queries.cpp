// Ray casts and shape sweeps against the Bullet world.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine::detail {

namespace {

// The nearest hit that passes the layer and trigger filters and whose collider does not hold
// the ray's origin. Bullet visits candidates in no particular order and prunes by the best
// fraction so far, which a skipped candidate leaves as it was.
struct NearestRay : btCollisionWorld::RayResultCallback {
  Vec3 origin;
  uint32_t layerMask;
  bool hitTriggers;
  Collider* collider = nullptr;
  Vec3 normal{0, 0, 0};

  NearestRay(const Vec3& from, uint32_t mask, bool triggers) : origin(from), layerMask(mask), hitTriggers(triggers) {}

  bool accepts(const Collider& c) const {
    return (layerMask & layerBit(c.gameObject().layer())) != 0 && (hitTriggers || !c.isTrigger);
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const PhysicsObject* o = recordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return o->isCompound() || accepts(*o->parts.front());
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = recordOf(r.m_collisionObject)->part(child);
    if (!c || !accepts(*c) || c->contains(origin)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    collider = c;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    normal = glm::normalize(toVec3(n));
    return r.m_hitFraction;
  }
};

// The first solid a moving shape meets, skipping its own object and its children, triggers, and
// surfaces it moves away from or along (so that a mover resting on or against something, or
// started slightly inside it, can still leave).
struct FirstSweepHit : btCollisionWorld::ConvexResultCallback {
  const PhysicsObject* self;
  const Transform* owner;
  Vec3 direction;
  SweepHit hit;
  bool found = false;

  FirstSweepHit(const PhysicsObject* s, const Transform* o, const Vec3& d) : self(s), owner(o), direction(d) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const PhysicsObject* o = recordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (o == self || o->trigger) return false;
    if (!o->owner) return true;
    const Transform& t = o->owner->transform();
    return &t != owner && !t.isChildOf(*owner);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    const Vec3 normal = glm::normalize(toVec3(n));
    if (glm::dot(normal, direction) >= -1e-4f || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    hit = {r.m_hitFraction, normal, recordOf(r.m_hitCollisionObject)->part(child)};
    found = true;
    return r.m_hitFraction;
  }
};

// Far enough to leave everything in the world from `origin`.
float unlimitedLength(btBroadphaseInterface& broadphase, const Vec3& origin) {
  btVector3 low, high;
  broadphase.getBroadphaseAabb(low, high);
  float far = 0;
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner(i & 1 ? high.x() : low.x(), i & 2 ? high.y() : low.y(), i & 4 ? high.z() : low.z());
    far = std::max(far, glm::length(corner - origin));
  }
  return far + 1;
}

}  // namespace

std::optional<RayHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            uint32_t layerMask, bool hitTriggers) {
  const float directionLength = glm::length(direction);
  if (!(directionLength > 0) || !(maxDistance > 0)) return std::nullopt;
  prepareQueries();
  const Vec3 unit = direction / directionLength;
  // Fractions are floats: an unlimited ray gets the world's size, not an astronomic length.
  const float length = std::isfinite(maxDistance) ? maxDistance : unlimitedLength(*broadphase_, origin);
  NearestRay nearest(origin, layerMask, hitTriggers);
  world_->rayTest(toBt(origin), toBt(origin + unit * length), nearest);
  if (!nearest.collider) return std::nullopt;
  const float distance = nearest.m_closestHitFraction * length;
  return RayHit{&nearest.collider->gameObject(), nearest.collider, origin + unit * distance, nearest.normal, distance};
}

std::optional<SweepHit> PhysicsWorld::sweep(const CharacterController& mover, const btConvexShape& shape,
                                            const Vec3& from, const Vec3& to) {
  const Vec3 motion = to - from;
  const float length = glm::length(motion);
  if (!(length > 0)) return std::nullopt;
  FirstSweepHit first(mover.home_, &mover.transform(), motion / length);
  const btTransform start(btQuaternion::getIdentity(), toBt(from)), end(btQuaternion::getIdentity(), toBt(to));
  world_->convexSweepTest(&shape, start, end, first, 0);
  if (!first.found) return std::nullopt;
  return first.hit;
}

}  // namespace engine::detail
