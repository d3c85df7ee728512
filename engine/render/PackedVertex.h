#pragma once
// The vertex layout the GPU reads for meshes and block batches: 28 bytes.
#include <cstdint>

#include "engine/render/Mesh.h"

namespace engine {

struct PackedVertex {
  float x, y, z;
  int8_t nx, ny, nz, pad;  // normal, normalised bytes
  float u, v;
  uint32_t colour;  // packColour()
};
static_assert(sizeof(PackedVertex) == 28);

PackedVertex packVertex(const Vec3& position, const Vec3& normal, const Vec2& uv, uint32_t colour);
inline PackedVertex packVertex(const Vertex& v) { return packVertex(v.position, v.normal, v.uv, v.colour); }

}  // namespace engine
