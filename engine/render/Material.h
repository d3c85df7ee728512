#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/FieldRead.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"

namespace engine {

// How a surface looks: colour times texture. Opaque materials ignore alpha except to cut out texels
// below one half; transparent ones blend and are drawn after everything opaque.
class Material : public Resource {
 public:
  Material() = default;
  explicit Material(const Colour& colour, std::shared_ptr<Texture> texture = nullptr, bool transparent = false);

  const Colour& colour() const { return colour_; }
  void setColour(const Colour& colour);
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void setTexture(std::shared_ptr<Texture> texture);
  bool transparent() const { return transparent_; }
  void setTransparent(bool transparent);

  // A copy with the same name and look that changes on its own from now on.
  std::shared_ptr<Material> clone() const;
  // Bumped by every change that alters the look; batches compare it.
  uint64_t version() const { return version_; }

 private:
  Colour colour_;
  std::shared_ptr<Texture> texture_;
  bool transparent_ = false;
  uint64_t version_ = 1;
};

// Registers ".material.json":
//   {"colour": [r, g, b, a] or "#rrggbb", "texture": "Textures/Blocks/Grass Block", "transparent": false}
// Every key is optional; the texture is a ".png" resource path.
void installMaterialLoader(Resources& resources);
// A material from its description; throws ContentError naming the file and key.
std::shared_ptr<Material> readMaterial(const Json& desc, ReadContext& ctx);

}  // namespace engine
