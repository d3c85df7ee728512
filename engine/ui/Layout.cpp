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

UiSpace fitInside(const UiRect& rect, Vec2 pivot, const UiRect& bounds) {
  const Vec2 size = rect.size(), room = glm::max(bounds.size(), Vec2(0));
  float s = 1;
  if (size.x > room.x) s = std::min(s, room.x / size.x);
  if (size.y > room.y) s = std::min(s, room.y / size.y);
  const Vec2 q = rect.min + size * pivot;
  const UiSpace shrink{{s, s}, q - q * s};
  const UiRect shrunk = shrink.apply(rect);
  // Whatever still sticks out on one side moves in; a rectangle exactly as large as the room
  // cannot stick out on both.
  const Vec2 move = glm::max(bounds.min - shrunk.min, Vec2(0)) - glm::max(shrunk.max - bounds.max, Vec2(0));
  return {shrink.scale, shrink.offset + move};
}

UiRect inset(const UiRect& rect, Vec2 margin) {
  const Vec2 m = glm::min(margin, rect.size() * 0.5f);
  return {rect.min + m, rect.max - m};
}

UiSpace scaledAboutPivot(const UiSpace& parent, const UiRect& rect, Vec2 pivot, Vec2 localScale) {
  const Vec2 q = rect.min + rect.size() * pivot;
  // p -> (p - q) * s + q, then the parent's map.
  return parent.compose(UiSpace{localScale, q - q * localScale});
}

}  // namespace engine
