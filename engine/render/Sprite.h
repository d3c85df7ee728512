#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"

namespace engine {

struct SpriteRect {
  float x = 0, y = 0, width = 0, height = 0;
};
// Widths of the edges that keep their size when the sprite is stretched.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

// A rectangle of a texture as the UI draws it, with optional 9-slice borders.
// Pixel units throughout; y grows downward from the texture's top row, as in the image file.
class Sprite : public Resource {
 public:
  using Rect = SpriteRect;
  using Border = SpriteBorder;

  Sprite(std::shared_ptr<Texture> texture, Rect rect, Border border = {});

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  Vec2 size() const { return {rect_.width, rect_.height}; }
  const Border& border() const { return border_; }
  // Texture coordinates of the rect's corners (0..1, v = 0 at the top row).
  Vec2 uvMin() const;
  Vec2 uvMax() const;

 private:
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Border border_;
};

// Registers ".png" sprites. A sprite covers its whole texture unless a "<name>.sprite.json" beside
// the image says otherwise: {"rect": [x, y, width, height], "border": [left, bottom, right, top]}.
void installSpriteLoader(Resources& resources);

}  // namespace engine
