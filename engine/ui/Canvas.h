#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// The root of a screen-space UI: everything below its object is laid out over the whole screen
// and drawn above the 3D view. The layout is authored for `referenceResolution` and scaled to the
// screen (see canvasScale in Layout.h). A Canvas nested below another is an ordinary element:
// only the outermost one counts.
class Canvas : public Component {
 public:
  void setReferenceResolution(Vec2 resolution);
  // 0: scale with the width, 1: with the height.
  void setMatchWidthOrHeight(float match);
  // Higher canvases draw over, and are hit before, lower ones.
  int sortOrder() const { return sortOrder_; }
  void setSortOrder(int order);

  // Screen pixels per canvas unit on a screen of that size.
  float scaleFor(Vec2 screen) const;

  void onEnable() override;
  void onDisable() override;
  static void reflect(TypeBuilder<Canvas>& b);

 private:
  Vec2 referenceResolution_{1920, 1080};
  float matchWidthOrHeight_ = 0;
  int sortOrder_ = 0;
};

}  // namespace engine
