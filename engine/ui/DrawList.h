#pragma once
// What the UI would put on screen this frame, as plain quads for a renderer to consume. Built
// on the CPU, so the headless build can inspect it too.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Layout.h"

namespace engine {

class GameObject;
class Texture;

struct UiQuad {
  UiRect rect;  // screen pixels, origin top-left
  Vec2 uvMin{0, 0}, uvMax{1, 1};  // v = 0 at the texture's top row
  Colour colour;  // multiplies the texture
  std::shared_ptr<Texture> texture;  // null: plain colour
  const GameObject* element = nullptr;  // whose graphic made the quad
};

// Quads in drawing order: canvases by sort order, then each canvas's hierarchy depth first,
// parents before their children. Later quads cover earlier ones. Nothing is clipped.
struct UiDrawList {
  std::vector<UiQuad> quads;
};

}  // namespace engine
