#pragma once
// Bullet shapes for collider solids, and the exact geometry the ray filter needs.
#include <btBulletCollisionCommon.h>

#include <memory>

#include "engine/physics/Collider.h"

namespace engine::detail {

std::unique_ptr<btConvexShape> makeShape(const ColliderShape& shape);
bool sameShape(const ColliderShape& a, const ColliderShape& b);
// Whether `point` (world) lies inside the solid of that shape and pose, or within `slack` of it.
bool shapeContains(const ColliderShape& shape, const ColliderPose& pose, const Vec3& point, float slack);
Bounds shapeBounds(const ColliderShape& shape, const ColliderPose& pose);

}  // namespace engine::detail
