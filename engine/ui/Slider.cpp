/*
 * Keeps a number between two ends and mirrors it on the child objects. Both player paths, dragTo
 * and step, go through change, which calls the handlers only when the clamped value differs;
 * setValue stores and shows without calling them. A value loaded through reflect goes in
 * unclamped, and normalised limits what is shown.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"

namespace engine {

void Slider::setInteractable(bool interactable) {
  setShown(*this, interactable_, interactable);
}

float Slider::clamped(float v) const {
  // The ends may be given in either order, but std::clamp needs the lower one first.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!std::isfinite(v)) return lo;
  v = std::clamp(v, lo, hi);
  // Rounding can leave the range: with ends 0.4 and 3.6, 3.6 rounds to 4 and floor(3.6) brings it
  // back to 3.
  return wholeNumbers ? std::clamp(std::round(v), std::ceil(lo), std::floor(hi)) : v;
}

void Slider::setValue(float v) {
  value_ = clamped(v);
  show();
}

float Slider::normalised() const {
  const float range = maxValue - minValue;
  // Reversed ends work too: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
  return range == 0 ? 0.0f : std::clamp((value_ - minValue) / range, 0.0f, 1.0f);
}

void Slider::dragTo(float screenX, const UiRect& rect) {
  const float width = rect.size().x;
  if (!interactable_ || width <= 0) return;
  const float t = std::clamp((screenX - rect.min.x) / width, 0.0f, 1.0f);
  change(minValue + t * (maxValue - minValue));
}

void Slider::step(int direction) {
  if (!interactable_) return;
  float by = keyStep > 0 ? keyStep : std::abs(maxValue - minValue) / 10;
  // A range of 0 to 4 gives 0.4, which rounds to 0 and would never move the slider, hence at least
  // 1.
  if (wholeNumbers) by = std::max(1.0f, std::round(by));
  change(value_ + static_cast<float>(direction) * by);
}

void Slider::change(float v) {
  const float before = value_;
  setValue(v);
  if (value_ == before) return;
  invokeAll(engine(), onValueChanged, gameObject());
}

void Slider::show() {
  const float t = normalised();
  if (Transform* fill = transform().find("Fill"))
    if (auto* image = fill->gameObject().getComponent<UiImage>()) image->setFillAmount(t);
  if (Transform* handle = transform().find("Handle"))
    if (auto* rect = handle->gameObject().getComponent<RectTransform>()) {
      rect->setAnchorMin({t, rect->anchorMin().y});
      rect->setAnchorMax({t, rect->anchorMax().y});
    }
}

void Slider::reflect(TypeBuilder<Slider>& b) {
  b.field("minValue", &Slider::minValue).field("maxValue", &Slider::maxValue).field("value", &Slider::value_);
  b.field("wholeNumbers", &Slider::wholeNumbers).field("keyStep", &Slider::keyStep);
  b.field("interactable", &Slider::interactable_).field("onValueChanged", &Slider::onValueChanged);
}

}  // namespace engine
