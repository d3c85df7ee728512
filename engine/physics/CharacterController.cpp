#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

namespace {

// Slides per phase: enough for a corner between a wall and the ground or a ceiling.
constexpr int maxSlides = 4;
constexpr float tinyMotion = 1e-6f;

// Collide-and-slide of one capsule through the world.
class Slider {
 public:
  Slider(detail::PhysicsWorld& world, const CharacterController& mover, float groundNormalY)
      : world_(world), mover_(mover), shape_(*world.characterShape(mover)),
        skin_(std::max(mover.skinWidth, 0.001f)), groundY_(groundNormalY) {}

  // Moves by `motion` from `centre`: stops `skin` short of what it meets, drops the part of the
  // motion that runs into it, and goes on with the rest. With `groundStops`, ground ends the move:
  // a fall onto the seam of two blocks must not turn into a sideways creep.
  Vec3 slide(Vec3 centre, Vec3 motion, uint32_t& flags, bool groundStops = false) const {
    for (int i = 0; i < maxSlides; ++i) {
      const float length = glm::length(motion);
      if (length < tinyMotion) break;
      const Vec3 direction = motion / length;
      const auto hit = world_.sweep(mover_, shape_, centre, centre + direction * (length + skin_));
      if (!hit) {
        centre += motion;
        break;
      }
      const float travel = std::max(0.0f, hit->fraction * (length + skin_) - skin_);
      centre += direction * travel;
      const uint32_t touched = classify(hit->normal);
      flags |= touched;
      if (groundStops && touched == collidedBelow) break;
      motion = direction * (length - travel);
      motion -= hit->normal * glm::dot(motion, hit->normal);
    }
    return centre;
  }

  // Ground within reach below: the mover stands on something.
  bool groundBelow(const Vec3& centre) const {
    const auto hit = world_.sweep(mover_, shape_, centre, centre - Vec3(0, 2 * skin_, 0));
    return hit && hit->normal.y >= groundY_;
  }

 private:
  uint32_t classify(const Vec3& normal) const {
    if (normal.y >= groundY_) return collidedBelow;
    if (normal.y <= -groundY_) return collidedAbove;
    return collidedSides;
  }

  detail::PhysicsWorld& world_;
  const CharacterController& mover_;
  const btConvexShape& shape_;
  float skin_;
  float groundY_;
};

}  // namespace

uint32_t CharacterController::move(const Vec3& displacement) {
  Physics* physics = engine().find<Physics>();
  if (!physics || !isLive()) {
    // Outside physics there is nothing to meet.
    transform().setPosition(transform().position() + displacement);
    flags_ = collidedNone;
    return flags_;
  }
  detail::PhysicsWorld& world = physics->internals();
  world.prepareQueries();
  const Vec3 start = pose().position;
  const Vec3 pivotOffset = transform().position() - start;
  const Slider slider(world, *this, std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 89.0f))));
  flags_ = collidedNone;
  Vec3 centre = slider.slide(start, Vec3(0, displacement.y, 0), flags_, true);
  centre = slider.slide(centre, Vec3(displacement.x, 0, displacement.z), flags_);
  if (displacement.y <= 0 && !(flags_ & collidedBelow) && slider.groundBelow(centre)) flags_ |= collidedBelow;
  transform().setPosition(centre + pivotOffset);
  world.placeCharacter(*this, centre);
  return flags_;
}

ColliderShape CharacterController::shape() const {
  const Vec3 scale = glm::abs(transform().lossyScale());
  ColliderShape s;
  s.kind = ColliderShape::Kind::capsule;
  s.axis = 1;
  s.radius = std::abs(radius) * std::max(scale.x, scale.z);
  s.height = std::max(std::abs(height) * scale.y, 2 * s.radius);
  return s;
}

ColliderPose CharacterController::pose() const {
  // Upright whatever the object's rotation.
  return {Collider::pose().position, Quat(1, 0, 0, 0)};
}

void CharacterController::reflect(TypeBuilder<CharacterController>& b) {
  b.field("radius", &CharacterController::radius)
      .field("height", &CharacterController::height)
      .field("skinWidth", &CharacterController::skinWidth)
      .field<Vec3>("centre", &CharacterController::centre)
      .field("slopeLimit", &CharacterController::slopeLimit);
}

}  // namespace engine
