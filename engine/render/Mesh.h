#pragma once
// Triangle meshes: the built-in cube and quad, and models built from boxes.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/FieldRead.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/scene/Resources.h"

namespace engine {

// Colour packed as bytes r, g, b, a from the low byte up (the GPU reads it as four normalised bytes).
uint32_t packColour(const Colour& c);

struct Vertex {
  Vec3 position{0, 0, 0};
  Vec3 normal{0, 0, 1};
  // v = 0 is the top row of the texture, as the image file stores it.
  Vec2 uv{0, 0};
  uint32_t colour = 0xffffffffu;
};

// Immutable once made; renderers share meshes freely. Triangles wind counter-clockwise as seen from
// the side their normal points to, on screen (the world looks along +z with x right and y up).
class Mesh : public Resource {
 public:
  Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices, bool unitCube = false);

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const Bounds& bounds() const { return bounds_; }
  // The built-in unit cube: batched block drawing culls its faces against neighbouring cubes.
  bool isUnitCube() const { return unitCube_; }

 private:
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  Bounds bounds_;
  bool unitCube_;
};

// The six faces of the unit cube in the order the cube mesh lists them, four vertices each.
enum class CubeFace { right, left, top, bottom, back, front };  // +x, -x, +y, -y, +z, -z
constexpr int cubeFaceCount = 6;
Vec3 cubeFaceNormal(CubeFace face);
// Appends the four vertices and six indices of one face of an axis-aligned box.
void appendBoxFace(std::vector<Vertex>& vertices, std::vector<uint32_t>& indices, const Vec3& centre, const Vec3& size,
                   CubeFace face, uint32_t colour = 0xffffffffu);

// "cube": unit cube centred on the origin, each face mapping the whole texture upright.
// "quad": unit square in the xy plane facing -z (toward a camera that looks along +z).
// Null for any other name.
std::shared_ptr<const Mesh> builtinMesh(std::string_view name);

// A model made of boxes, e.g. a character part or a worn item.
struct MeshBox {
  Vec3 centre{0, 0, 0};
  Vec3 size{1, 1, 1};
  Colour colour;
  static void reflect(RecordBuilder<MeshBox>& b) {
    b.field("centre", &MeshBox::centre).field("size", &MeshBox::size).field("colour", &MeshBox::colour);
  }
};
std::shared_ptr<Mesh> meshFromBoxes(const std::vector<MeshBox>& boxes);

// Registers ".mesh.json" models: {"boxes": [{"centre": [x, y, z], "size": [x, y, z], "colour": "#rrggbb"}]}.
void installMeshLoader(Resources& resources);
// A mesh from its description ({"boxes": [...]}); throws ContentError naming the file and key.
std::shared_ptr<Mesh> readMesh(const Json& desc, ReadContext& ctx);

// Scene files name a mesh by built-in name ("cube", "quad") or by resource path of a ".mesh.json".
template <>
struct FieldCodec<std::shared_ptr<const Mesh>> {
  static void read(const Json& j, std::shared_ptr<const Mesh>& out, ReadContext& ctx);
};

}  // namespace engine
