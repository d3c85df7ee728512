/*
 * Turns a collider's fields and its object's transform into a shape and a pose, and tells the
 * physics world when the collider comes, changes or goes. Enabling joins that world and disabling
 * leaves it; refresh() does nothing unless home_ is set. shape() and pose() are computed anew at
 * each call, so bounds() and contains() answer for the transform as it is then.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/Shapes.h"

namespace engine {

namespace {

// Rays that start this close to a collider's surface count as starting on it.
constexpr float surfaceSlack = 1e-4f;

float largest(const Vec3& v) { return std::max({v.x, v.y, v.z}); }

}  // namespace

Collider::~Collider() {
  // Released without its hooks (an object discarded half-built): physics lets go quietly.
  if (!home_) return;
  if (Physics* physics = engine().find<Physics>()) physics->internals().forget(*this);
}

ColliderPose Collider::pose() const {
  const Transform& t = transform();
  // The full matrix scales and turns the centre offset along with the object. The pose itself
  // carries no scale, which shape() has to work into the dimensions instead.
  return {Vec3(t.localToWorld() * Vec4(centre, 1)), t.rotation()};
}

Bounds Collider::bounds() const { return detail::shapeBounds(shape(), pose()); }

bool Collider::contains(const Vec3& point) const { return detail::shapeContains(shape(), pose(), point, surfaceSlack); }

Rigidbody* Collider::attachedRigidbody() const {
  return home_ && home_->kind == detail::PhysicsObject::Kind::body ? home_->rigidbody : nullptr;
}

void Collider::refresh() {
  if (!home_) return;
  if (Physics* physics = engine().find<Physics>()) physics->internals().refresh(*this);
}

void Collider::onEnable() {
  if (Physics* physics = engine().find<Physics>()) physics->internals().join(*this);
}

void Collider::onDisable() {
  if (!home_) return;
  if (Physics* physics = engine().find<Physics>()) physics->internals().leave(*this);
}

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::box;
  // The absolute value keeps extents positive under a mirroring scale: size 2 at scale -3 gives 3.
  s.halfExtents = glm::abs(size * transform().lossyScale()) * 0.5f;
  return s;
}

void BoxCollider::reflect(TypeBuilder<BoxCollider>& b) {
  b.field("size", &BoxCollider::size);
  reflectCommon(b);
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::sphere;
  // One radius cannot follow an uneven scale, so the largest axis wins: 0.5 at scale (1, -3, 2)
  // gives 1.5.
  s.radius = std::abs(radius) * largest(glm::abs(transform().lossyScale()));
  return s;
}

void SphereCollider::reflect(TypeBuilder<SphereCollider>& b) {
  b.field("radius", &SphereCollider::radius);
  reflectCommon(b);
}

ColliderShape CapsuleCollider::shape() const {
  const Vec3 scale = glm::abs(transform().lossyScale());
  ColliderShape s;
  s.kind = ColliderShape::Kind::capsule;
  // The axis indexes the scale vector below, so a direction outside 0 to 2 must not get through.
  s.axis = std::clamp(direction, 0, 2);
  // The radius follows the larger scale of the two axes across the capsule; for axis 1 these are 2
  // and 0.
  s.radius = std::abs(radius) * std::max(scale[(s.axis + 1) % 3], scale[(s.axis + 2) % 3]);
  // Height never falls below the diameter. With axis 1, radius 0.5, height 2 and scale (3, 1, 1),
  // the radius becomes 1.5 and the height 3, not 2.
  s.height = std::max(std::abs(height) * scale[s.axis], 2 * s.radius);
  return s;
}

void CapsuleCollider::reflect(TypeBuilder<CapsuleCollider>& b) {
  b.field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);
  reflectCommon(b);
}

}  // namespace engine
