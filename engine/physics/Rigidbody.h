#pragma once
// Simulated bodies: mass, gravity, forces and torques, driven by the fixed physics step.
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace detail {
class PhysicsWorld;
struct PhysicsObject;
}  // namespace detail

// Makes its object a simulated body built from the solid colliders on the same object. The body
// writes its pose to the transform after every fixed step; setting the transform moves the body
// there (velocity kept). A kinematic body follows its transform and pushes simulated ones.
// Its fields are taken when it joins (enable or activate): set them before, or switch it off and on.
class Rigidbody : public Component {
 public:
  ~Rigidbody() override;
  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  // Radians per second the body may spin at most; faster spin is cut back after each step. A
  // light, small body given a torque would otherwise turn too fast to see.
  float maxAngularVelocity = std::numeric_limits<float>::infinity();

  // A force in the continuous mode: it acts for one fixed step, changing the velocity by
  // force / mass × step. Forces added before the next step add up.
  void addForce(const Vec3& force);
  // A torque in the same mode.
  void addTorque(const Vec3& torque);

  Vec3 velocity() const;
  void setVelocity(const Vec3& v);
  Vec3 angularVelocity() const;
  void setAngularVelocity(const Vec3& w);
  bool isLive() const { return body_ != nullptr; }

  void onEnable() override;
  void onDisable() override;
  static void reflect(TypeBuilder<Rigidbody>& b);

 private:
  friend class detail::PhysicsWorld;
  detail::PhysicsObject* body_ = nullptr;
  Vec3 pendingForce_{0, 0, 0};
  Vec3 pendingTorque_{0, 0, 0};
};

}  // namespace engine
