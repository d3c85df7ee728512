#include "engine/ui/RectTransform.h"

#include "engine/core/FieldCodec.h"

namespace engine {

void RectTransform::reflect(TypeBuilder<RectTransform>& b) {
  b.field("anchorMin", &RectTransform::anchorMin).field("anchorMax", &RectTransform::anchorMax);
  b.field("pivot", &RectTransform::pivot).field("sizeDelta", &RectTransform::sizeDelta);
  b.field("anchoredPosition", &RectTransform::anchoredPosition);
}

}  // namespace engine
