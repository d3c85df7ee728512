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
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void setSprite(std::shared_ptr<Sprite> sprite) { set(sprite_, sprite); }
  // 0..1; values outside show as the nearer end.
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount) { set(fillAmount_, amount); }
  bool filled() const { return filled_; }
  void setFilled(bool filled) { set(filled_, filled); }
  void setSliced(bool sliced) { set(sliced_, sliced); }
  void setPreserveAspect(bool preserve) { set(preserveAspect_, preserve); }

  // The part that shows, 0..1.
  float shownFill() const;
  bool showsSomething() const override;

  static void reflect(TypeBuilder<UiImage>& b);

 protected:
  void paint(UiPaint& paint) override;

 private:
  std::shared_ptr<Sprite> sprite_;
  float fillAmount_ = 1;
  bool filled_ = false;
  bool sliced_ = false;
  bool preserveAspect_ = false;
};

}  // namespace engine
