/*
 * Connects the component to its Bullet body: enabling asks the physics world to join it, disabling
 * or destruction to let it go, and body_ is the link between the two. Velocities are read from and
 * written to Bullet directly, whereas forces and torques only add up in pending sums on the
 * component.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

namespace {

// The cast is unchecked: body_ must only ever point to a PhysicsObject whose object is a
// btRigidBody.
btRigidBody* bulletBody(detail::PhysicsObject* o) { return o ? static_cast<btRigidBody*>(o->object.get()) : nullptr; }

}  // namespace

Rigidbody::~Rigidbody() {
  if (!body_) return;
  if (Physics* physics = engine().find<Physics>()) physics->internals().leave(*this);
}

void Rigidbody::addForce(const Vec3& force) { pendingForce_ += force; }

void Rigidbody::addTorque(const Vec3& torque) { pendingTorque_ += torque; }

Vec3 Rigidbody::velocity() const {
  const btRigidBody* b = bulletBody(body_);
  return b ? detail::toVec3(b->getLinearVelocity()) : Vec3(0);
}

void Rigidbody::setVelocity(const Vec3& v) {
  // Without a live body the value is dropped, not kept for the next join.
  if (btRigidBody* b = bulletBody(body_)) {
    b->setLinearVelocity(detail::toBt(v));
    // Bullet does not move a sleeping body, so the new velocity would have no effect without
    // waking it.
    b->activate(true);
  }
}

Vec3 Rigidbody::angularVelocity() const {
  const btRigidBody* b = bulletBody(body_);
  return b ? detail::toVec3(b->getAngularVelocity()) : Vec3(0);
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
  if (btRigidBody* b = bulletBody(body_)) {
    b->setAngularVelocity(detail::toBt(w));
    b->activate(true);
  }
}

void Rigidbody::onEnable() {
  if (Physics* physics = engine().find<Physics>()) physics->internals().join(*this);
}

void Rigidbody::onDisable() {
  if (!body_) return;
  if (Physics* physics = engine().find<Physics>()) physics->internals().leave(*this);
}

void Rigidbody::reflect(TypeBuilder<Rigidbody>& b) {
  b.field("mass", &Rigidbody::mass)
      .field("drag", &Rigidbody::drag)
      .field("angularDrag", &Rigidbody::angularDrag)
      .field("useGravity", &Rigidbody::useGravity)
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("maxAngularVelocity", &Rigidbody::maxAngularVelocity);
}

}  // namespace engine
