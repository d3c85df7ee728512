/*
 * Tells the UI that its structure changed when the component is enabled or disabled, and lists the
 * fields read from scene files; these bind straight to the members, so loading them runs none of
 * the setters.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/FieldCodec.h"
#include "engine/ui/UiChange.h"

namespace engine {

void RectTransform::onEnable() { uiChanged(*this, UiChange::structure); }

void RectTransform::onDisable() { uiChanged(*this, UiChange::structure); }

void RectTransform::reflect(TypeBuilder<RectTransform>& b) {
  b.field("anchorMin", &RectTransform::anchorMin_).field("anchorMax", &RectTransform::anchorMax_);
  b.field("pivot", &RectTransform::pivot_).field("sizeDelta", &RectTransform::sizeDelta_);
  b.field("anchoredPosition", &RectTransform::anchoredPosition_);
  b.field("fitInParent", &RectTransform::fitInParent_).field("fitMargin", &RectTransform::fitMargin_);
}

}  // namespace engine
