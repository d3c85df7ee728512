#pragma once
// The physics service: fixed steps, trigger events, ray casts.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ray.h"

namespace engine {

class TypeRegistry;

namespace detail {
class PhysicsWorld;
}

class Physics : public Service {
 public:
  explicit Physics(Engine& engine);
  ~Physics() override;

  // The physics phase of a frame: as many fixed steps (Time::fixedDeltaTime) as the frame's time
  // covers, at most maxTicksPerFrame (time beyond that is dropped). After each step, bodies write
  // their poses to their transforms and trigger contacts that began or ended are reported to the
  // components of both objects.
  void step(float frameDeltaTime);
  // One fixed step, whatever the time.
  void tick();
  int maxTicksPerFrame() const { return maxTicks_; }
  uint64_t tickCount() const { return ticks_; }

  Vec3 gravity() const;
  void setGravity(const Vec3& g);

  // The nearest collider along the ray within maxDistance (unlimited by default) on the layers of
  // layerMask. A ray that starts inside a collider, or on its surface, does not report it.
  std::optional<RayHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance = unlimited,
                                uint32_t layerMask = defaultRaycastLayers, bool hitTriggers = false);
  std::optional<RayHit> raycast(const Ray& ray, float maxDistance = unlimited,
                                uint32_t layerMask = defaultRaycastLayers, bool hitTriggers = false);

  // Counts, for tests and benchmarks.
  size_t liveColliderCount() const;
  size_t blockChunkCount() const;
  // Block grid chunks that have their compound built now.
  size_t gridChunkCount() const;
  // The boxes standing for the block grids' solid cells (merged rectangles), in world bounds.
  std::vector<Bounds> gridBoxes() const;

  // Internal to the physics module.
  detail::PhysicsWorld& internals() { return *world_; }

 private:
  Engine& engine_;
  std::unique_ptr<detail::PhysicsWorld> world_;
  double accumulator_ = 0;
  int maxTicks_ = 5;
  uint64_t ticks_ = 0;
};

// Adds the physics service to the engine.
Physics& installPhysics(Engine& engine);
// Registers BoxCollider, SphereCollider, CapsuleCollider, CharacterController and Rigidbody.
void registerPhysicsTypes(TypeRegistry& types);

}  // namespace engine
