#include "engine/ui/Layout.h"

#include <cmath>

namespace engine {

float canvasScale(Vec2 screen, Vec2 reference, float match) {
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  const float t = clamp01(match);
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  return std::exp2(logWidth + (logHeight - logWidth) * t);
}

UiRect placeInParent(const UiRect& parent, const Anchoring& a) {
  const Vec2 parentSize = parent.size();
  // A rectangle shrunk past nothing is empty, not turned inside out.
  const Vec2 size = glm::max(parentSize * (a.anchorMax - a.anchorMin) + a.sizeDelta, Vec2(0));
  const Vec2 anchorPoint = parent.min + parentSize * (a.anchorMin + (a.anchorMax - a.anchorMin) * a.pivot);
  const Vec2 pivotPoint = anchorPoint + a.anchoredPosition;
  const Vec2 min = pivotPoint - size * a.pivot;
  return {min, min + size};
}

UiSpace scaledAboutPivot(const UiSpace& parent, const UiRect& rect, Vec2 pivot, Vec2 localScale) {
  const Vec2 q = rect.min + rect.size() * pivot;
  // p -> (p - q) * s + q, then the parent's map.
  return parent.compose(UiSpace{localScale, q - q * localScale});
}

}  // namespace engine
