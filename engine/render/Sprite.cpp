/*
 * Turns pixel rects into texture coordinates and loads sprites from images. The loader takes the
 * texture from the store, starts with a rect over the whole image and no border, and lets a
 * sidecar file replace either. The sidecar's values are checked as it is read, before the Sprite
 * is built.
 */
#include "engine/render/Sprite.h"

#include <cassert>

#include "engine/core/FieldCodec.h"
#include "engine/scene/Prefab.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Border border)
    : texture_(std::move(texture)), rect_(rect), border_(border) {
  assert(texture_);
}

// A rect starting at x = 16 in a texture 64 pixels wide gives u = 0.25.
Vec2 Sprite::uvMin() const {
  return {rect_.x / static_cast<float>(texture_->width()), rect_.y / static_cast<float>(texture_->height())};
}

Vec2 Sprite::uvMax() const {
  return {(rect_.x + rect_.width) / static_cast<float>(texture_->width()),
          (rect_.y + rect_.height) / static_cast<float>(texture_->height())};
}

namespace {

void readSidecar(const std::filesystem::path& file, const Texture& texture, Sprite::Rect& rect, Sprite::Border& border) {
  const Json desc = readJsonFile(file);
  ReadContext ctx(file.string(), nullptr);
  if (!desc.is_object()) ctx.fail("expected an object with \"rect\" and/or \"border\"");
  for (auto& [key, value] : desc.items()) {
    ctx.key = key;
    Vec4 v;
    if (key != "rect" && key != "border") ctx.fail("unknown key");
    readField(value, v, ctx);
    if (glm::any(glm::lessThan(v, Vec4(0)))) ctx.fail("values must not be negative");
    if (key == "rect") rect = {v.x, v.y, v.z, v.w};
    else border = {v.x, v.y, v.z, v.w};
  }
  // These checks wait until both keys are read, since they may come in either order and a border
  // alone is measured against the full image. Clearing the key keeps the last one read out of the
  // error.
  ctx.key.clear();
  if (rect.x + rect.width > static_cast<float>(texture.width()) || rect.y + rect.height > static_cast<float>(texture.height()))
    ctx.fail("the rect reaches outside the " + std::to_string(texture.width()) + "x" + std::to_string(texture.height()) + " image");
  if (border.left + border.right > rect.width || border.top + border.bottom > rect.height)
    ctx.fail("the borders are wider than the rect");
}

}  // namespace

void installSpriteLoader(Resources& resources) {
  resources.addLoader<Sprite>(".png", [](const Resources::Request& r) -> std::shared_ptr<Sprite> {
    // The texture is the store's own, so a sprite and a material on the same image share it.
    auto texture = r.resources.load<Texture>(r.path);
    if (!texture) return nullptr;
    Sprite::Rect rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    Sprite::Border border;
    std::filesystem::path sidecar = r.file;
    // For hero.png this gives hero.sprite.json in the same directory.
    sidecar.replace_extension(".sprite.json");
    std::error_code ec;
    // With the error code, a failed lookup returns false instead of throwing, and the defaults
    // stand.
    if (std::filesystem::is_regular_file(sidecar, ec)) readSidecar(sidecar, *texture, rect, border);
    return std::make_shared<Sprite>(std::move(texture), rect, border);
  });
}

}  // namespace engine
