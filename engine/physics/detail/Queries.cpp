// Ray casts and shape sweeps against the Bullet world.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine::detail {

namespace {

// Rays that start this close to a box count as starting on it.
constexpr float surfaceSlack = 1e-4f;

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

  void offer(Collider* c, const btCollisionObject* object, btScalar fraction, const Vec3& n) {
    m_closestHitFraction = fraction;
    m_collisionObject = object;
    collider = c;
    normal = glm::normalize(n);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = recordOf(r.m_collisionObject)->part(child);
    if (!c || !accepts(*c) || c->contains(origin)) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    offer(c, r.m_collisionObject, r.m_hitFraction, toVec3(n));
    return r.m_hitFraction;
  }
};

struct BoxEntry {
  float distance;
  Vec3 normal;
};

// Where a ray (in the box's frame, unit direction) enters a box centred on the origin. A ray that
// starts inside the box, or on its surface, does not enter it.
std::optional<BoxEntry> enterBox(const Vec3& from, const Vec3& dir, const Vec3& half) {
  if (glm::all(glm::lessThanEqual(glm::abs(from), half + Vec3(surfaceSlack)))) return std::nullopt;
  float near = -std::numeric_limits<float>::infinity(), far = std::numeric_limits<float>::infinity();
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (dir[i] == 0) {
      if (std::abs(from[i]) > half[i]) return std::nullopt;
      continue;
    }
    float t0 = (-half[i] - from[i]) / dir[i], t1 = (half[i] - from[i]) / dir[i];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > near) {
      near = t0;
      axis = i;
    }
    far = std::min(far, t1);
    if (near > far || far < 0) return std::nullopt;
  }
  if (axis < 0 || near < 0) return std::nullopt;
  Vec3 normal(0, 0, 0);
  normal[axis] = dir[axis] > 0 ? -1.0f : 1.0f;
  return BoxEntry{near, normal};
}

// Level geometry is all boxes: its children are tested exactly, without Bullet's iterative
// convex cast, through the chunk's own tree.
struct ChunkRay : btDbvt::ICollide {
  const PhysicsObject& chunk;
  NearestRay& nearest;
  Vec3 from, dir;  // in the chunk's frame
  float length;

  ChunkRay(const PhysicsObject& c, NearestRay& n, const Vec3& f, const Vec3& d, float l)
      : chunk(c), nearest(n), from(f), dir(d), length(l) {}

  void Process(const btDbvtNode* leaf) override {
    const auto& compound = static_cast<const btCompoundShape&>(*chunk.shape);
    const int i = leaf->dataAsInt;
    const btTransform& child = compound.getChildTransform(i);
    const auto& box = static_cast<const btBoxShape&>(*compound.getChildShape(i));
    const btMatrix3x3 toLocal = child.getBasis().transpose();
    const auto entry = enterBox(toVec3(toLocal * (toBt(from) - child.getOrigin())), toVec3(toLocal * toBt(dir)),
                                toVec3(box.getHalfExtentsWithMargin()));
    if (!entry || entry->distance / length >= nearest.m_closestHitFraction) return;
    Collider* c = chunk.parts[i];
    if (!nearest.accepts(*c)) return;
    nearest.offer(c, chunk.object.get(), entry->distance / length, toVec3(child.getBasis() * toBt(entry->normal)));
  }
};

// Walks the broadphase along the ray and hands each object to its narrow test.
struct BroadphaseRay : btBroadphaseRayCallback {
  NearestRay& nearest;
  Vec3 origin, dir;
  float length;
  btTransform from, to;

  BroadphaseRay(NearestRay& n, const Vec3& o, const Vec3& d, float l)
      : nearest(n), origin(o), dir(d), length(l), from(btQuaternion::getIdentity(), toBt(o)),
        to(btQuaternion::getIdentity(), toBt(o + d * l)) {
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / d[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = l;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const PhysicsObject& o = *recordOf(object);
    // Grid cells are walked cell by cell after the broadphase walk.
    if (o.kind == PhysicsObject::Kind::cells) return true;
    if (o.kind == PhysicsObject::Kind::chunk) {
      const btTransform& t = object->getWorldTransform();
      ChunkRay chunkRay(o, nearest, toVec3(t.invXform(toBt(origin))), toVec3(t.getBasis().transpose() * toBt(dir)),
                        length);
      const btDbvt* tree = static_cast<const btCompoundShape&>(*o.shape).getDynamicAabbTree();
      if (tree) btDbvt::rayTest(tree->m_root, toBt(chunkRay.from), toBt(chunkRay.from + chunkRay.dir * length), chunkRay);
    } else if (o.isCompound() || nearest.accepts(*o.parts.front())) {
      btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(object), object->getCollisionShape(),
                                      object->getWorldTransform(), nearest);
    }
    return true;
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
  BroadphaseRay walk(nearest, origin, unit, length);
  broadphase_->rayTest(toBt(origin), toBt(origin + unit * length), walk);
  const float nearestObject = nearest.collider ? nearest.m_closestHitFraction * length : length;
  if (auto cell = grids_->raycast(origin, unit, nearestObject, layerMask); cell && (!nearest.collider || cell->distance < nearestObject))
    return cellHit(*cell, origin, unit);
  if (!nearest.collider) return std::nullopt;
  const float distance = nearest.m_closestHitFraction * length;
  return RayHit{&nearest.collider->gameObject(), nearest.collider, origin + unit * distance, nearest.normal, distance};
}

// The cell's object is made now, if it has none yet: the game sees a block as an object.
std::optional<RayHit> PhysicsWorld::cellHit(const CellHit& hit, const Vec3& origin, const Vec3& unit) {
  GameObject* object = hit.grid->objectAt(hit.x, hit.y);
  Collider* collider = object ? object->getComponent<Collider>() : nullptr;
  return RayHit{object, collider, origin + unit * hit.distance, hit.normal, hit.distance};
}

std::optional<SweepHit> PhysicsWorld::sweep(const CharacterController& mover, const btConvexShape& shape,
                                            const Vec3& from, const Vec3& to) {
  const Vec3 motion = to - from;
  const float length = glm::length(motion);
  if (!(length > 0)) return std::nullopt;
  FirstSweepHit first(mover.home_, &mover.transform(), motion / length);
  btVector3 fromLow, fromHigh, toLow, toHigh;
  shape.getAabb(btTransform(btQuaternion::getIdentity(), toBt(from)), fromLow, fromHigh);
  shape.getAabb(btTransform(btQuaternion::getIdentity(), toBt(to)), toLow, toHigh);
  fromLow.setMin(toLow);
  fromHigh.setMax(toHigh);
  grids_->flush();
  grids_->buildNear(toVec3(fromLow), toVec3(fromHigh));
  const btTransform start(btQuaternion::getIdentity(), toBt(from)), end(btQuaternion::getIdentity(), toBt(to));
  world_->convexSweepTest(&shape, start, end, first, 0);
  if (!first.found) return std::nullopt;
  return first.hit;
}

}  // namespace engine::detail
