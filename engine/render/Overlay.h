#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// A screen-space rectangle drawn over the world: pixels with the origin at the top left.
struct OverlayQuad {
  Vec2 min{0, 0}, max{0, 0};
  Vec2 uvMin{0, 0}, uvMax{1, 1};  // v = 0 at the texture's top row
  Colour colour;
  std::shared_ptr<Texture> texture;  // null: plain colour
};

// What the UI draws, in order, after the world. Its producer clears and refills it with each new
// paint of the UI and leaves it as it is between paints (the renderer only reads it), so it works
// the same with and without a renderer.
class Overlay {
 public:
  void clear() { quads_.clear(); }
  void add(OverlayQuad quad) { quads_.push_back(std::move(quad)); }
  const std::vector<OverlayQuad>& quads() const { return quads_; }

 private:
  std::vector<OverlayQuad> quads_;
};

}  // namespace engine
