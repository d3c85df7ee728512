/*
 * Turns uneven frame times into fixed physics ticks, and passes queries and settings on to the
 * PhysicsWorld it owns. step() banks frame time in accumulator_ and calls tick() for each fixed
 * step covered, while a direct call to tick() advances the world without touching that bank. The
 * world's block grids are registered as a listener with the Cells service, if one is found, from
 * construction to destruction.
 */
#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/cells/Cells.h"
#include "engine/core/FieldCodec.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

namespace {

// Frame times arrive as floats: a frame of exactly one step must not fall short by rounding.
constexpr double stepTolerance = 1e-7;

}  // namespace

Physics::Physics(Engine& engine) : engine_(engine), world_(std::make_unique<detail::PhysicsWorld>(engine.world().motion())) {
  if (Cells* cells = engine.find<Cells>()) cells->addListener(world_->grids());
}

Physics::~Physics() {
  // This runs before world_ is destroyed, so Cells does not keep a listener that is gone.
  if (Cells* cells = engine_.find<Cells>()) cells->removeListener(world_->grids());
}

void Physics::step(float frameDeltaTime) {
  const double fixed = engine_.time().fixedDeltaTime;
  // The negated comparisons also turn away NaN, which would otherwise stay in the accumulator.
  if (!(fixed > 0) || !(frameDeltaTime > 0)) return;
  accumulator_ += frameDeltaTime;
  int ticks = 0;
  // With a step of 0.02 and an empty accumulator, a frame of 0.05 runs two ticks and keeps 0.01;
  // one of 0.25 runs five, and fmod cuts the 0.15 left to about 0.01.
  while (accumulator_ + stepTolerance >= fixed) {
    if (ticks == maxTicks_) {
      // A long frame (a stall, a scene load) is not caught up: the rest of its time is dropped.
      accumulator_ = std::fmod(accumulator_, fixed);
      break;
    }
    tick();
    accumulator_ -= fixed;
    ++ticks;
  }
  // The tolerance can let a tick run slightly early, leaving a tiny negative remainder.
  if (accumulator_ < 0) accumulator_ = 0;
}

void Physics::tick() {
  world_->tick(engine_.time().fixedDeltaTime);
  ++ticks_;
}

Vec3 Physics::gravity() const { return world_->gravity(); }

void Physics::setGravity(const Vec3& g) { world_->setGravity(g); }

std::optional<RayHit> Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                                       bool hitTriggers) {
  return world_->raycast(origin, direction, maxDistance, layerMask, hitTriggers);
}

std::optional<RayHit> Physics::raycast(const Ray& ray, float maxDistance, uint32_t layerMask, bool hitTriggers) {
  return world_->raycast(ray.origin, ray.direction, maxDistance, layerMask, hitTriggers);
}

size_t Physics::liveColliderCount() const { return world_->liveColliderCount(); }

std::vector<Bounds> Physics::gridBoxes() const {
  world_->prepareQueries();
  // This builds the compounds of all solid chunks, even far from movers, so gridChunkCount() can
  // rise after it.
  return world_->grids().boxes();
}

size_t Physics::blockChunkCount() const { return world_->chunkCount(); }
size_t Physics::gridChunkCount() const { return world_->gridChunkCount(); }

Physics& installPhysics(Engine& engine) { return engine.add(std::make_unique<Physics>(engine)); }

void registerPhysicsTypes(TypeRegistry& types) {
  types.add<BoxCollider>("BoxCollider");
  types.add<SphereCollider>("SphereCollider");
  types.add<CapsuleCollider>("CapsuleCollider");
  types.add<CharacterController>("CharacterController");
  types.add<Rigidbody>("Rigidbody");
}

}  // namespace engine
