/*
 * Holds a surface's look behind setters that raise a version number only when a value really
 * differs, so comparing versions is enough to notice a change. Material files go through the same
 * setters, so a freshly loaded material may already be past version 1.
 */
#include "engine/render/Material.h"

#include "engine/core/FieldCodec.h"
#include "engine/scene/Prefab.h"

namespace engine {

Material::Material(const Colour& colour, std::shared_ptr<Texture> texture, bool transparent)
    : colour_(colour), texture_(std::move(texture)), transparent_(transparent) {}

void Material::setColour(const Colour& colour) {
  // Game code repaints the same colour every frame; that must not count as a change.
  if (colour == colour_) return;
  colour_ = colour;
  ++version_;
}

// Textures are compared by pointer, so another object with equal pixels still counts as a change.
void Material::setTexture(std::shared_ptr<Texture> texture) {
  if (texture == texture_) return;
  texture_ = std::move(texture);
  ++version_;
}

void Material::setTransparent(bool transparent) {
  if (transparent == transparent_) return;
  transparent_ = transparent;
  ++version_;
}

// The copy shares the texture object and restarts its version at 1.
std::shared_ptr<Material> Material::clone() const {
  auto copy = std::make_shared<Material>(*this);
  copy->version_ = 1;
  return copy;
}

std::shared_ptr<Material> readMaterial(const Json& desc, ReadContext& ctx) {
  if (!desc.is_object()) ctx.fail("expected an object with \"colour\", \"texture\" and \"transparent\"");
  auto material = std::make_shared<Material>();
  for (auto& [key, value] : desc.items()) {
    // Set before the value is read, so that a failure names the key at fault.
    ctx.key = key;
    if (key == "colour") {
      Colour c;
      readField(value, c, ctx);
      material->setColour(c);
    } else if (key == "texture") {
      std::shared_ptr<Texture> texture;
      readField(value, texture, ctx);
      material->setTexture(std::move(texture));
    } else if (key == "transparent") {
      bool t = false;
      readField(value, t, ctx);
      material->setTransparent(t);
    } else {
      ctx.fail("unknown key");
    }
  }
  ctx.key.clear();
  return material;
}

void installMaterialLoader(Resources& resources) {
  resources.addLoader<Material>(".material.json", [](const Resources::Request& r) {
    ReadContext ctx(r.file.string(), &r.resources);
    return readMaterial(readJsonFile(r.file), ctx);
  });
}

}  // namespace engine
