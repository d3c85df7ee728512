/*
 * Makes the objects that stand for grid cells and decides when an object can be turned back into a
 * cell. make() builds a block with its renderer and collider switched off, and unchanged() tests
 * for that same state, so a change to what make() sets up needs a matching change in the tests.
 * typeOf() goes the other way, reading a cell type from a block whose parts are switched on.
 */
#include "engine/runtime/CellObjects.h"

#include <cmath>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"

namespace engine {

namespace {

bool sameLook(const Material& a, const Material& b) {
  return a.texture() == b.texture() && a.transparent() == b.transparent() && a.colour() == b.colour();
}

// Unturned, unscaled, on a whole cell at z = 0: where a cell's cube would be.
bool standsOnCell(const GameObject& o) {
  // Columns come first in glm, so m[c] is an axis and m[3] the position. The world matrix is
  // tested, so a turned or scaled parent counts too.
  const Mat4 m = o.transform().localToWorld();
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r)
      if (std::abs(m[c][r] - (c == r ? 1.0f : 0.0f)) > 1e-5f) return false;
  const Vec3 p(m[3]);
  // A position of 4.0005 passes as cell 4; 4.01 does not.
  return std::abs(p.x - std::round(p.x)) < 1e-3f && std::abs(p.y - std::round(p.y)) < 1e-3f && std::abs(p.z) < 1e-3f;
}

// Exactly the parts of a block: a cube renderer and a solid unit box (and, on an object made
// for a cell, the link to it).
bool plainParts(const GameObject& o, bool partsEnabled) {
  const bool linked = o.getComponent<CellBlock>() != nullptr;
  // The exact count shuts out any extra component, whose state a cell could not hold.
  if (o.components().size() != (linked ? 3u : 2u) || o.transform().childCount() != 0 || o.tag() != GameObject::untagged())
    return false;
  const auto* renderer = o.getComponent<MeshRenderer>();
  const auto* box = o.getComponent<BoxCollider>();
  if (!renderer || !box) return false;
  if (renderer->enabled() != partsEnabled || box->enabled() != partsEnabled) return false;
  return renderer->mesh() && renderer->mesh()->isUnitCube() && !box->isTrigger && box->size == Vec3(1) &&
         box->centre == Vec3(0);
}

class CellObjects : public CellObjectFactory {
 public:
  explicit CellObjects(Resources& resources) : resources_(resources) {}

  GameObject& make(BlockGrid& grid, int x, int y, const CellType& type) override {
    GameObject& o = grid.engine().world().create(type.name, &grid.transform());
    o.setLayer(type.layer);
    o.transform().setPosition(Vec3(float(x), float(y), 0));
    auto& renderer = o.addComponent<MeshRenderer>();
    renderer.setEnabled(false);
    renderer.setMesh(builtinMesh("cube"));
    renderer.setSharedMaterial(resources_.load<Material>(type.material));
    o.addComponent<BoxCollider>().setEnabled(false);
    return o;
  }

  void check(const CellType& type) const override {
    if (!resources_.load<Material>(type.material)) throw ContentError("there is no material '" + type.material + "'");
  }

  bool unchanged(const GameObject& o, const CellType& type) const override {
    if (o.name() != type.name || o.layer() != type.layer || !o.activeSelf() || !standsOnCell(o) || !plainParts(o, false))
      return false;
    // plainParts has already found a renderer, so this pointer is not null.
    const auto& drawn = o.getComponent<MeshRenderer>()->sharedMaterial();
    const auto own = resources_.load<Material>(type.material);
    // A different material object with the same texture, transparency and colour still counts as
    // unchanged. Two null materials also match, through the first comparison.
    return drawn == own || (drawn && own && sameLook(*drawn, *own));
  }

  std::optional<CellType> typeOf(const GameObject& o) const override {
    if (!o.activeSelf() || !standsOnCell(o) || !plainParts(o, true)) return std::nullopt;
    const auto& material = o.getComponent<MeshRenderer>()->sharedMaterial();
    // Only a material the resources hold under its path can be named by a cell.
    if (!material || material->path().empty() || resources_.load<Material>(material->path()) != material) return std::nullopt;
    return CellType{o.name(), material->path(), o.layer()};
  }

 private:
  // Borrowed, so the resources must outlive the factory.
  Resources& resources_;
};

}  // namespace

std::unique_ptr<CellObjectFactory> makeCellObjectFactory(Resources& resources) {
  return std::make_unique<CellObjects>(resources);
}

}  // namespace engine
