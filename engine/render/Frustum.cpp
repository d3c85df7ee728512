#include "engine/render/Frustum.h"

#include <cmath>
#include <initializer_list>

namespace engine {

Frustum Frustum::fromViewProjection(const Mat4& m) {
  // Rows of the matrix combined as in Gribb and Hartmann's plane extraction.
  auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  Frustum f;
  f.planes[0] = row(3) + row(0);
  f.planes[1] = row(3) - row(0);
  f.planes[2] = row(3) + row(1);
  f.planes[3] = row(3) - row(1);
  f.planes[4] = row(3) + row(2);
  f.planes[5] = row(3) - row(2);
  for (Vec4& p : f.planes) p /= glm::length(Vec3(p));
  const Mat4 inverse = glm::inverse(m);
  for (int i = 0; i < 8; ++i) {
    const Vec4 p = inverse * Vec4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1, 1);
    f.corners[i] = Vec3(p) / p.w;
  }
  return f;
}

bool Frustum::sliceBounds(int axis, float lo, float hi, Bounds& out) const {
  // The slice is convex; its corners are the volume's corners inside the slab and the points
  // where the volume's edges cross the slab's two planes.
  bool any = false;
  auto take = [&](const Vec3& p) {
    out = any ? Bounds{glm::min(out.min, p), glm::max(out.max, p)} : Bounds{p, p};
    any = true;
  };
  for (const Vec3& c : corners)
    if (c[axis] >= lo && c[axis] <= hi) take(c);
  for (int i = 0; i < 8; ++i)
    for (int bit : {1, 2, 4}) {
      if (i & bit) continue;
      const Vec3 a = corners[i], b = corners[i | bit];
      for (float plane : {lo, hi}) {
        const float da = a[axis] - plane, db = b[axis] - plane;
        if ((da < 0) == (db < 0) || da == db) continue;
        take(a + (b - a) * (da / (da - db)));
      }
    }
  return any;
}

bool Frustum::intersects(const Bounds& box) const {
  for (const Vec4& p : planes) {
    // The box corner farthest along the plane's normal.
    const Vec3 far(p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y, p.z >= 0 ? box.max.z : box.min.z);
    if (glm::dot(Vec3(p), far) + p.w < 0) return false;
  }
  return true;
}

Bounds transformBounds(const Bounds& local, const Mat4& m) {
  const Vec3 centre = Vec3(m * Vec4(local.centre(), 1));
  const Vec3 e = local.extents();
  const Vec3 extents = glm::abs(Vec3(m[0])) * e.x + glm::abs(Vec3(m[1])) * e.y + glm::abs(Vec3(m[2])) * e.z;
  return {centre - extents, centre + extents};
}

}  // namespace engine
