/*
 * Turns a collider's shape description into a Bullet convex shape, and answers containment and
 * world bounds by direct geometry. Each function branches on the shape's kind and keeps no state.
 * Capsule code shares one segment helper, so the Bullet solid and the exact tests agree on where
 * the caps sit.
 */
#include "engine/physics/detail/Shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/BulletMath.h"

namespace engine::detail {

namespace {

// Half the distance between a capsule's cap centres.
float capsuleHalfSegment(const ColliderShape& s) { return std::max(0.0f, s.height * 0.5f - s.radius); }

Vec3 axisVector(int axis) {
  Vec3 v(0, 0, 0);
  v[axis] = 1;
  return v;
}

}  // namespace

std::unique_ptr<btConvexShape> makeShape(const ColliderShape& s) {
  switch (s.kind) {
    case ColliderShape::Kind::box: {
      auto box = std::make_unique<btBoxShape>(toBt(s.halfExtents));
      // Bullet's default margin (0.04) rounds a box's edges for contact tests; thin boxes need less.
      const float smallest = std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
      // At 0.08 half the extent equals the default margin, so nothing jumps at the threshold. An
      // extent of 0.05 gets 0.025; below 0.002 the floor of 0.001 takes over.
      if (smallest < 0.08f) box->setMargin(std::max(0.001f, smallest * 0.5f));
      return box;
    }
    case ColliderShape::Kind::sphere:
      return std::make_unique<btSphereShape>(s.radius);
    case ColliderShape::Kind::capsule: {
      const float segment = capsuleHalfSegment(s) * 2;
      if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, segment);
      if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, segment);
      return std::make_unique<btCapsuleShape>(s.radius, segment);
    }
  }
  return nullptr;
}

// Compares exactly, including fields the kind does not use, so two spheres with different heights
// count as different.
bool sameShape(const ColliderShape& a, const ColliderShape& b) {
  return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius && a.height == b.height &&
         a.axis == b.axis;
}

bool shapeContains(const ColliderShape& s, const ColliderPose& pose, const Vec3& point, float slack) {
  const Vec3 local = glm::inverse(pose.rotation) * (point - pose.position);
  switch (s.kind) {
    case ColliderShape::Kind::box:
      return std::abs(local.x) <= s.halfExtents.x + slack && std::abs(local.y) <= s.halfExtents.y + slack &&
             std::abs(local.z) <= s.halfExtents.z + slack;
    case ColliderShape::Kind::sphere:
      return glm::length(local) <= s.radius + slack;
    case ColliderShape::Kind::capsule: {
      const float h = capsuleHalfSegment(s);
      Vec3 onSegment(0, 0, 0);
      // Clamping finds the segment point nearest to the given one. With h 0.5 and radius 0.5, a
      // point 1.2 along the axis clamps to 0.5 and lies 0.7 away: outside.
      onSegment[s.axis] = std::clamp(local[s.axis], -h, h);
      return glm::length(local - onSegment) <= s.radius + slack;
    }
  }
  return false;
}

Bounds shapeBounds(const ColliderShape& s, const ColliderPose& pose) {
  const glm::mat3 basis = glm::mat3_cast(pose.rotation);
  Vec3 extent(0, 0, 0);
  switch (s.kind) {
    case ColliderShape::Kind::box:
      // glm stores columns first, so basis[j][i] is the world i component of local axis j. Half
      // extents (2, 1, 1) turned 45 degrees about z reach about 2.12 along x.
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) extent[i] += std::abs(basis[j][i]) * s.halfExtents[j];
      break;
    case ColliderShape::Kind::sphere:
      extent = Vec3(s.radius);
      break;
    case ColliderShape::Kind::capsule: {
      const Vec3 along = basis * axisVector(s.axis) * capsuleHalfSegment(s);
      extent = glm::abs(along) + Vec3(s.radius);
      break;
    }
  }
  return Bounds{pose.position - extent, pose.position + extent};
}

}  // namespace engine::detail
