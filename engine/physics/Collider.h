#pragma once
// Colliders: the solids that rays hit, that bodies and the character controller collide with, and
// that report trigger contacts.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class Rigidbody;

namespace detail {
class PhysicsWorld;
struct PhysicsObject;
}  // namespace detail

// A collider's solid in world units: the object's scale is already applied to the sizes.
struct ColliderShape {
  enum class Kind : uint8_t { box, sphere, capsule };
  Kind kind = Kind::box;
  Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // box
  float radius = 0.5f;                  // sphere, capsule
  float height = 2;                     // capsule, end to end (caps included)
  int axis = 1;                         // capsule: 0 x, 1 y, 2 z, in the collider's frame
};

// Where a collider's solid sits in the world: its centre and the rotation of its frame.
struct ColliderPose {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
};

// Base of the colliders. A collider takes part in physics while it is enabled and its object is
// active; switching it off takes it out of rays at once and ends its trigger contacts (the other
// side and its own object receive onTriggerExit). A trigger collider is not solid: it reports
// onTriggerEnter/onTriggerExit with bodies and character controllers that touch it, and rays pass
// through it unless they ask for triggers.
//
// A box collider that is not a trigger, on an object with no Rigidbody or CharacterController on it
// or above it, is level geometry (a block): the physics layer groups such boxes into chunks and
// takes their pose once, when they join. Call refresh() after moving one, or after changing any
// collider's fields while it is live. Every other collider follows its transform on its own.
class Collider : public Component {
 public:
  ~Collider() override;
  // Offset of the solid from the object's position, in the object's (scaled) local frame.
  Vec3 centre{0, 0, 0};
  bool isTrigger = false;

  virtual ColliderShape shape() const = 0;
  virtual ColliderPose pose() const;
  // World bounds of the solid as the transform places it now.
  Bounds bounds() const;
  // Whether the point lies inside the solid or on its surface.
  bool contains(const Vec3& point) const;

  // Taking part in physics now (enabled, active object, physics installed).
  bool isLive() const { return home_ != nullptr; }
  // The Rigidbody that carries this collider, if any (only solid colliders are carried).
  Rigidbody* attachedRigidbody() const;
  // Takes the collider's current fields and pose into physics.
  void refresh();

  void onEnable() override;
  void onDisable() override;

 protected:
  // Shared by the collider types' reflect functions.
  template <class T>
  static void reflectCommon(TypeBuilder<T>& b) {
    b.template field<Vec3>("centre", &T::centre).template field<bool>("isTrigger", &T::isTrigger);
  }

 private:
  friend class detail::PhysicsWorld;
  detail::PhysicsObject* home_ = nullptr;  // the physics object it is part of, while live
  int child_ = -1;                         // its index among that object's parts
  uint32_t physicsId_ = 0;                 // stable key for contacts; 0 until it first joins
};

// A box of `size` (local units) around `centre`.
class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};
  ColliderShape shape() const override;
  static void reflect(TypeBuilder<BoxCollider>& b);
};

// A sphere; the largest scale axis scales the radius.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  ColliderShape shape() const override;
  static void reflect(TypeBuilder<SphereCollider>& b);
};

// A capsule along `direction` (0 x, 1 y, 2 z); `height` runs end to end, caps included.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  int direction = 1;
  ColliderShape shape() const override;
  static void reflect(TypeBuilder<CapsuleCollider>& b);
};

}  // namespace engine
