#pragma once
// Rays, ray hits, axis-aligned bounds and the layer masks ray casts take.
#include <cstdint>
#include <limits>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;

// Objects sit on layers 0 to 31; masks have one bit per layer.
constexpr int ignoreRaycastLayer = 2;
constexpr uint32_t allLayers = 0xffffffffu;
// What a ray sees unless told otherwise: every layer but "Ignore Raycast".
constexpr uint32_t defaultRaycastLayers = allLayers & ~(1u << ignoreRaycastLayer);
constexpr uint32_t layerBit(int layer) { return 1u << layer; }

constexpr float unlimited = std::numeric_limits<float>::infinity();

// A half-line from `origin` along `direction` (need not be of unit length).
struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};
};

// The nearest collider a ray met. `object` is the collider's object (for a block, the block).
struct RayHit {
  GameObject* object = nullptr;
  Collider* collider = nullptr;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  float distance = 0;
};

// World-space box aligned with the axes.
struct Bounds {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};
  Vec3 centre() const { return (min + max) * 0.5f; }
  Vec3 extents() const { return (max - min) * 0.5f; }
  Vec3 size() const { return max - min; }
  bool contains(const Vec3& p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
  }
  bool intersects(const Bounds& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
           o.min.z <= max.z;
  }
};

}  // namespace engine
