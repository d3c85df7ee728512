/*
 * Turns an image element into textured quads: nine for a sliced sprite with borders, otherwise
 * one. paint() first settles the rectangle in layout space, shrunk to the sprite's proportions if
 * asked, then picks the sliced or the plain path. Both end in addQuad(), which maps the rectangle
 * to screen pixels and tags the quad with its element.
 */
#include "engine/ui/Image.h"

#include "engine/core/FieldCodec.h"

namespace engine {
namespace {

void addQuad(UiPaint& p, const UiRect& local, Vec2 uvMin, Vec2 uvMax, const Colour& colour, const std::shared_ptr<Texture>& texture,
             const GameObject* element) {
  UiQuad q;
  q.rect = p.space.apply(local);
  q.uvMin = uvMin;
  q.uvMax = uvMax;
  q.colour = colour;
  q.texture = texture;
  q.element = element;
  // Drops quads without area, such as the columns or rows of a border that is zero wide.
  if (q.rect.area() > 0) p.out.quads.push_back(q);
}

// The smaller ratio wins and the rest is split evenly: a 50x50 sprite in a 200x100 rectangle gets
// s = min(4, 2) = 2, so it shows 100x100, starting 50 in from the left.
UiRect fitAspect(const UiRect& r, Vec2 spriteSize) {
  if (spriteSize.x <= 0 || spriteSize.y <= 0) return r;
  const Vec2 size = r.size();
  const float s = std::min(size.x / spriteSize.x, size.y / spriteSize.y);
  const Vec2 fitted = spriteSize * s;
  const Vec2 min = r.min + (size - fitted) * 0.5f;
  return {min, min + fitted};
}

// Nine quads: corners keep the border size (in canvas units, a sprite pixel each), edges stretch
// one way, the centre both. Borders wider than the rectangle shrink in proportion.
void addSliced(UiPaint& p, const UiRect& r, const Sprite& s, const Colour& c, const GameObject* e) {
  const Sprite::Border& b = s.border();
  const Vec2 size = r.size();
  // Borders of 30 and 30 in a width of 40 give fx = 2/3, so each takes 20 and the centre column
  // vanishes. The texture coordinates below ignore fx, so the whole border is still shown, only
  // squeezed.
  const float fx = b.left + b.right > size.x ? size.x / (b.left + b.right) : 1;
  const float fy = b.top + b.bottom > size.y ? size.y / (b.top + b.bottom) : 1;
  const float xs[4] = {r.min.x, r.min.x + b.left * fx, r.max.x - b.right * fx, r.max.x};
  const float ys[4] = {r.min.y, r.min.y + b.top * fy, r.max.y - b.bottom * fy, r.max.y};
  const Vec2 uv0 = s.uvMin(), uv1 = s.uvMax();
  const Vec2 texel = (uv1 - uv0) / s.size();
  const float us[4] = {uv0.x, uv0.x + b.left * texel.x, uv1.x - b.right * texel.x, uv1.x};
  const float vs[4] = {uv0.y, uv0.y + b.top * texel.y, uv1.y - b.bottom * texel.y, uv1.y};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      addQuad(p, {{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}}, {us[col], vs[row]}, {us[col + 1], vs[row + 1]}, c,
              s.texture(), e);
}

}  // namespace

float UiImage::shownFill() const { return filled_ ? clamp01(fillAmount_) : 1.0f; }

bool UiImage::showsSomething() const { return Graphic::showsSomething() && shownFill() > 0; }

void UiImage::paint(UiPaint& p) {
  const Colour c = colour_ * p.tint;
  const GameObject* e = &gameObject();
  const Sprite* sprite = sprite_.get();
  UiRect r = p.local;
  if (preserveAspect_ && sprite) r = fitAspect(r, sprite->size());
  // Filling takes precedence over slicing: a filled image is drawn as a single quad even when its
  // sprite has borders.
  if (sliced_ && sprite && sprite->border().any() && !filled_) return addSliced(p, r, *sprite, c, e);
  Vec2 uv0 = sprite ? sprite->uvMin() : Vec2(0, 0);
  Vec2 uv1 = sprite ? sprite->uvMax() : Vec2(1, 1);
  if (filled_) {
    const float f = shownFill();
    // The rectangle and the texture range are cut by the same fraction, so the sprite is cropped
    // at the right rather than squeezed.
    r.max.x = r.min.x + (r.max.x - r.min.x) * f;
    uv1.x = uv0.x + (uv1.x - uv0.x) * f;
  }
  addQuad(p, r, uv0, uv1, c, sprite ? sprite->texture() : nullptr, e);
}

void UiImage::reflect(TypeBuilder<UiImage>& b) {
  reflectGraphic(b);
  b.field("sprite", &UiImage::sprite_).field("fillAmount", &UiImage::fillAmount_).field("filled", &UiImage::filled_);
  b.field("sliced", &UiImage::sliced_).field("preserveAspect", &UiImage::preserveAspect_);
}

}  // namespace engine
