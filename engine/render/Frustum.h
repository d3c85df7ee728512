#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ray.h"

namespace engine {

// The six planes of a view volume (OpenGL clip conventions), for culling boxes.
struct Frustum {
  Vec4 planes[6];  // inside where dot(plane.xyz, p) + plane.w >= 0
  Vec3 corners[8];  // bit 0: right, bit 1: top, bit 2: far

  static Frustum fromViewProjection(const Mat4& viewProjection);
  // False only when the box lies wholly outside one plane (may say true for a box near a corner).
  bool intersects(const Bounds& box) const;
  // The box around the part of the volume between lo and hi along `axis` (0 x, 1 y, 2 z); false
  // when the volume does not reach there. A flat world seen at a slant needs far less than the
  // box around the whole volume.
  bool sliceBounds(int axis, float lo, float hi, Bounds& out) const;
};

// The box around `local` after transforming it by `m`.
Bounds transformBounds(const Bounds& local, const Mat4& m);

}  // namespace engine
