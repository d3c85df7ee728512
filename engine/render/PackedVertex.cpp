/*
 * Packs vertices into the GPU layout, with each normal component in one signed byte.
 */
#include "engine/render/PackedVertex.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// 0.5 becomes 64 and -1 becomes -127, so -128 never occurs.
int8_t packUnit(float v) { return static_cast<int8_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 127.0f)); }

}  // namespace

PackedVertex packVertex(const Vec3& position, const Vec3& normal, const Vec2& uv, uint32_t colour) {
  return {position.x, position.y, position.z, packUnit(normal.x), packUnit(normal.y), packUnit(normal.z), 0, uv.x, uv.y,
          colour};
}

}  // namespace engine
