#pragma once
// The geometry of UI layout, free of components so that it can be reasoned about (and tested)
// on its own.
//
// Coordinates: canvas units, origin at the top-left of the screen, x to the right, y downward,
// exactly like screen pixels but divided by the canvas scale. An anchor or pivot of (0, 0) is the
// top-left corner of the parent's (or the element's) rectangle, (1, 1) the bottom-right.
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct UiRect {
  Vec2 min{0, 0}, max{0, 0};

  Vec2 size() const { return max - min; }
  Vec2 centre() const { return (min + max) * 0.5f; }
  float area() const { return std::max(0.0f, max.x - min.x) * std::max(0.0f, max.y - min.y); }
  // Half-open, so that two touching elements never both own a point on their shared edge.
  bool contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
  bool overlaps(const UiRect& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
  bool operator==(const UiRect&) const = default;
};

// Maps an element's local layout space to screen pixels: a scale per axis, then an offset. The
// UI honours the objects' local scale (animated by shrinking windows and pressed buttons) but
// not their rotation, so the map keeps rectangles axis-aligned.
struct UiSpace {
  Vec2 scale{1, 1};
  Vec2 offset{0, 0};

  Vec2 apply(Vec2 p) const { return p * scale + offset; }
  UiRect apply(const UiRect& r) const {
    const Vec2 a = apply(r.min), b = apply(r.max);
    return {glm::min(a, b), glm::max(a, b)};
  }
  // This map after `inner` (inner applies first).
  UiSpace compose(const UiSpace& inner) const { return {scale * inner.scale, apply(inner.offset)}; }
  bool operator==(const UiSpace&) const = default;
};

// Screen pixels per canvas unit when a layout authored for `reference` is shown on `screen`:
// the widths' ratio (match 0), the heights' (match 1), or a geometric blend between them
// (2^lerp(log2(w/refW), log2(h/refH), match)), so that a canvas half-way between keeps its area
// proportional on any aspect.
float canvasScale(Vec2 screen, Vec2 reference, float matchWidthOrHeight);

struct Anchoring {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  Vec2 anchoredPosition{0, 0};
};

// The element's rectangle in its parent's space. The anchors pick two points of the parent's
// rectangle; the element spans between them grown by `sizeDelta`, and its pivot sits at the
// matching point between the anchors moved by `anchoredPosition`.
UiRect placeInParent(const UiRect& parent, const Anchoring& a);

// Keeping an element inside `bounds` (both in its parent's space): the map that shrinks `rect`
// about the point `pivot` picks in it, just enough to fit (never growing it), then moves it the
// least distance that puts it inside.
UiSpace fitInside(const UiRect& rect, Vec2 pivot, const UiRect& bounds);

// `rect` made smaller by `margin` on each side (never past its centre).
UiRect inset(const UiRect& rect, Vec2 margin);

// The element's own space: its parent's, scaled by `localScale` about the element's pivot.
UiSpace scaledAboutPivot(const UiSpace& parent, const UiRect& rect, Vec2 pivot, Vec2 localScale);

}  // namespace engine
