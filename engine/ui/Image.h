#pragma once
#include <memory>

#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (or a plain colour when it has none) stretched over the element's rectangle; "Image"
// in files. (engine::Image is the pixel block of a texture.)
//   {"type": "Image", "sprite": "UI/Bar", "colour": "#d04040", "filled": true, "fillAmount": 0.6}
// A filled image shows its left `fillAmount` part, as bars need; a sliced one keeps the sprite's
// borders unstretched; preserveAspect fits the sprite inside the rectangle without distortion.
// Hits and the screen rectangle always cover the whole rectangle.
class UiImage : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  float fillAmount = 1;  // 0..1; values outside show as the nearer end
  bool filled = false;
  bool sliced = false;
  bool preserveAspect = false;

  // The part that shows, 0..1.
  float shownFill() const;
  bool showsSomething() const override;
  void paint(UiPaint& paint) override;

  static void reflect(TypeBuilder<UiImage>& b);
};

}  // namespace engine
