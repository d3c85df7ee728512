#pragma once
// The kinematic character mover: an upright capsule moved by displacement with collide-and-slide.
#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine {

// What the last move touched.
enum CollisionFlags : uint32_t {
  collidedNone = 0,
  collidedSides = 1u << 0,
  collidedAbove = 1u << 1,
  collidedBelow = 1u << 2,
};

// A capsule that moves only when told to. It is solid for rigid bodies and rays, enters trigger
// volumes like any body, and is not moved by anything else. The capsule stays upright whatever
// the object's rotation; it keeps `skinWidth` away from what it touches.
class CharacterController : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  float skinWidth = 0.015f;
  // Steepest surface, in degrees from level, that counts as ground.
  float slopeLimit = 45;

  // Moves by `displacement`: first its vertical part, then its horizontal part, each sliding along
  // what it meets. Moves the object's transform and returns what was touched.
  uint32_t move(const Vec3& displacement);
  // The last move touched ground below (or ended standing on it).
  bool isGrounded() const { return (flags_ & collidedBelow) != 0; }
  uint32_t collisionFlags() const { return flags_; }

  ColliderShape shape() const override;
  ColliderPose pose() const override;
  static void reflect(TypeBuilder<CharacterController>& b);

 private:
  uint32_t flags_ = collidedNone;
};

}  // namespace engine
