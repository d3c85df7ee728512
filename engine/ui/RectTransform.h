#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Layout.h"

namespace engine {

// Where a UI element sits in its parent's rectangle ("RectTransform" in files). It lives beside
// the object's Transform: the UI lays the element out from these values and from the
// Transform's local scale, and ignores the Transform's position and rotation.
//
// Layout space is y-down (see Layout.h): anchor (0, 0) is the parent's top-left corner, (1, 1)
// its bottom-right, and a positive anchoredPosition.y moves the element down. Typical uses:
//   centred 300x80 button:   anchors (0.5, 0.5), sizeDelta [300, 80]
//   full-screen background:  anchorMin [0, 0], anchorMax [1, 1], sizeDelta [0, 0]
//   bar along the bottom:    anchorMin [0, 1], anchorMax [1, 1], pivot [0.5, 1], sizeDelta [0, 120]
// An element without a RectTransform fills its parent.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  Vec2 anchoredPosition{0, 0};

  Anchoring anchoring() const { return {anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition}; }
  static Anchoring fill() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }

  static void reflect(TypeBuilder<RectTransform>& b);
};

}  // namespace engine
