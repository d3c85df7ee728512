#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiChange.h"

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
//
// With `fitInParent` the element, and all below it, shrinks about its pivot when it would not
// fit inside its parent's rectangle inset by `fitMargin` (canvas units, each side), and moves in
// when it would stick out: a window under the canvas stays whole on every screen shape and UI
// scale. It never grows. The fit ignores the element's own local scale, so a window that pops
// open by scaling grows to its fitted size.
//   window fitted to the screen:  anchors (0.5, 0.5), sizeDelta [1200, 1000],
//                                 fitInParent true, fitMargin [24, 24]
// The setters tell the UI (uiChanged, UiChange.h), which lays out again only after a change.
class RectTransform : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void setAnchorMin(Vec2 anchor) { setShown(*this, anchorMin_, anchor); }
  void setAnchorMax(Vec2 anchor) { setShown(*this, anchorMax_, anchor); }
  void setPivot(Vec2 pivot) { setShown(*this, pivot_, pivot); }
  void setSizeDelta(Vec2 size) { setShown(*this, sizeDelta_, size); }
  void setAnchoredPosition(Vec2 position) { setShown(*this, anchoredPosition_, position); }
  bool fitInParent() const { return fitInParent_; }
  Vec2 fitMargin() const { return fitMargin_; }

  Anchoring anchoring() const { return {anchorMin_, anchorMax_, pivot_, sizeDelta_, anchoredPosition_}; }
  static Anchoring fill() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }

  void onEnable() override;
  void onDisable() override;
  static void reflect(TypeBuilder<RectTransform>& b);

 private:
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  Vec2 anchoredPosition_{0, 0};
  bool fitInParent_ = false;
  Vec2 fitMargin_{0, 0};
};

}  // namespace engine
