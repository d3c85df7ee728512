#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Ui.h"

namespace engine {

float Canvas::scaleFor(Vec2 screen) const { return canvasScale(screen, referenceResolution, matchWidthOrHeight); }

void Canvas::onEnable() {
  if (Ui* ui = engine().find<Ui>()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
  if (Ui* ui = engine().find<Ui>()) ui->removeCanvas(*this);
}

void Canvas::reflect(TypeBuilder<Canvas>& b) {
  b.field("referenceResolution", &Canvas::referenceResolution).field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  b.field("sortOrder", &Canvas::sortOrder);
}

}  // namespace engine
