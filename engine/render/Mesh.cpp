/*
 * Builds triangle meshes out of box faces, for the built-in shapes as well as for models described
 * in JSON. Everything goes through appendBoxFace, which turns a face's direction vectors into four
 * vertices and two triangles; the Mesh constructor then takes over the lists and measures their
 * bounds. Scene fields resolve a name against the built-in meshes first and the resources second.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/core/FieldCodec.h"
#include "engine/scene/Prefab.h"

namespace engine {
namespace {

// The axes of one face as a viewer outside the box sees it. For the front face, right (1,0,0) x up
// (0,1,0) is (0,0,1), the negative of its normal (0,0,-1).
struct FaceFrame {
  Vec3 normal, right, up;  // right x up = -normal: counter-clockwise on screen seen from outside
};

FaceFrame faceFrame(CubeFace face) {
  switch (face) {
    case CubeFace::right: return {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    case CubeFace::left: return {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}};
    case CubeFace::top: return {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
    case CubeFace::bottom: return {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}};
    case CubeFace::back: return {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}};
    case CubeFace::front: return {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}};
  }
  return {};
}

// An empty list gives default bounds; without that early return the inverted start values would
// come out as the result.
Bounds boundsOf(const std::vector<Vertex>& vertices) {
  if (vertices.empty()) return {};
  Bounds b{Vec3(std::numeric_limits<float>::max()), Vec3(std::numeric_limits<float>::lowest())};
  for (const Vertex& v : vertices) {
    b.min = glm::min(b.min, v.position);
    b.max = glm::max(b.max, v.position);
  }
  return b;
}

std::shared_ptr<const Mesh> makeCube() {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  for (int f = 0; f < cubeFaceCount; ++f) appendBoxFace(vertices, indices, Vec3(0), Vec3(1), static_cast<CubeFace>(f));
  return std::make_shared<const Mesh>(std::move(vertices), std::move(indices), true);
}

std::shared_ptr<const Mesh> makeQuad() {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  // The front face lies half a unit before the centre, so a centre at z = 0.5 puts the quad
  // exactly at z = 0.
  appendBoxFace(vertices, indices, Vec3(0, 0, 0.5f), Vec3(1), CubeFace::front);
  return std::make_shared<const Mesh>(std::move(vertices), std::move(indices));
}

}  // namespace

// Channels are clamped before scaling, so values beyond 1 cannot spill into the neighbouring byte.
// For example (1, 0.5, 0, 1) gives bytes 255, 128, 0, 255, packed as 0xff0080ff.
uint32_t packColour(const Colour& c) {
  auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

// The bounds are computed from vertices_, not from the moved-from parameter, so vertices_ must
// stay declared before bounds_ in the class. The asserts check for whole triangles and valid
// indices in debug builds only.
Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices, bool unitCube)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), bounds_(boundsOf(vertices_)), unitCube_(unitCube) {
  assert(indices_.size() % 3 == 0);
  assert(std::all_of(indices_.begin(), indices_.end(), [&](uint32_t i) { return i < vertices_.size(); }));
}

Vec3 cubeFaceNormal(CubeFace face) { return faceFrame(face).normal; }

void appendBoxFace(std::vector<Vertex>& vertices, std::vector<uint32_t>& indices, const Vec3& centre, const Vec3& size,
                   CubeFace face, uint32_t colour) {
  const FaceFrame f = faceFrame(face);
  const Vec3 half = size * 0.5f;
  // The normal picks the one half extent that leads to the face. For size (2, 4, 6) the right face
  // lies 1 along x, with r = (0, 0, 3) and u = (0, 2, 0).
  const Vec3 c = centre + f.normal * half;
  const Vec3 r = f.right * half;
  const Vec3 u = f.up * half;
  // Indices count from the vertices already present, so faces can share one list: the second face
  // starts at 4 and adds 4, 5, 6, 4, 6, 7.
  const auto base = static_cast<uint32_t>(vertices.size());
  // Corners run bottom left, bottom right, top right, top left; the bottom ones get v = 1 because
  // v = 0 is the texture's top row.
  vertices.push_back({c - r - u, f.normal, {0, 1}, colour});
  vertices.push_back({c + r - u, f.normal, {1, 1}, colour});
  vertices.push_back({c + r + u, f.normal, {1, 0}, colour});
  vertices.push_back({c - r + u, f.normal, {0, 0}, colour});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

std::shared_ptr<const Mesh> builtinMesh(std::string_view name) {
  // Made once and never changed: every renderer of the process may share them.
  static const std::shared_ptr<const Mesh> cube = makeCube();
  static const std::shared_ptr<const Mesh> quad = makeQuad();
  if (name == "cube") return cube;
  if (name == "quad") return quad;
  return nullptr;
}

// Each box contributes all six faces, 24 vertices and 36 indices, even where boxes touch or
// overlap.
std::shared_ptr<Mesh> meshFromBoxes(const std::vector<MeshBox>& boxes) {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  for (const MeshBox& box : boxes)
    for (int f = 0; f < cubeFaceCount; ++f)
      appendBoxFace(vertices, indices, box.centre, box.size, static_cast<CubeFace>(f), packColour(box.colour));
  return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> readMesh(const Json& desc, ReadContext& ctx) {
  // The presence of "boxes" is settled here, before desc["boxes"] is read below.
  if (!desc.is_object() || !desc.contains("boxes")) ctx.fail("a mesh file holds {\"boxes\": [...]}");
  ctx.key = "boxes";
  std::vector<MeshBox> boxes;
  readField(desc["boxes"], boxes, ctx);
  if (boxes.empty()) ctx.fail("a mesh needs at least one box");
  ctx.key.clear();
  return meshFromBoxes(boxes);
}

void installMeshLoader(Resources& resources) {
  resources.addLoader<Mesh>(".mesh.json", [](const Resources::Request& r) {
    ReadContext ctx(r.file.string(), &r.resources);
    return readMesh(readJsonFile(r.file), ctx);
  });
}

void FieldCodec<std::shared_ptr<const Mesh>>::read(const Json& j, std::shared_ptr<const Mesh>& out, ReadContext& ctx) {
  if (j.is_null()) return out.reset();
  if (!j.is_string()) ctx.fail("expected a mesh name (\"cube\", \"quad\") or path, found " + jsonKind(j));
  const std::string name = j.get<std::string>();
  // Built-in names win, so a resource path of "cube" or "quad" is never looked up, and these two
  // work without resources.
  if ((out = builtinMesh(name))) return;
  if (!ctx.resources()) ctx.fail("resources are not available here");
  out = std::static_pointer_cast<const Mesh>(ctx.resources()->loadAny(typeid(Mesh), name));
  if (!out) ctx.fail("no mesh '" + name + "' (neither built in nor a .mesh.json file)");
}

}  // namespace engine
