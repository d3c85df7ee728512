#include "engine/ui/RectTransform.h"

#include "engine/core/FieldCodec.h"
#include "engine/ui/Ui.h"

namespace engine {

void RectTransform::set(Vec2& field, Vec2 value) {
  if (field == value) return;
  field = value;
  uiChanged(*this);
}

void RectTransform::onEnable() { uiChanged(*this); }

void RectTransform::onDisable() { uiChanged(*this); }

void RectTransform::reflect(TypeBuilder<RectTransform>& b) {
  b.field("anchorMin", &RectTransform::anchorMin_).field("anchorMax", &RectTransform::anchorMax_);
  b.field("pivot", &RectTransform::pivot_).field("sizeDelta", &RectTransform::sizeDelta_);
  b.field("anchoredPosition", &RectTransform::anchoredPosition_);
}

}  // namespace engine
