/*
 * Adds an enabled canvas to the Ui service, takes it out when disabled, and reports changes to its
 * scaling inputs and sort order. scaleFor() hands the stored resolution and match value to
 * canvasScale().
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Ui.h"

namespace engine {

float Canvas::scaleFor(Vec2 screen) const { return canvasScale(screen, referenceResolution_, matchWidthOrHeight_); }

void Canvas::setReferenceResolution(Vec2 resolution) {
  setShown(*this, referenceResolution_, resolution);
}

void Canvas::setMatchWidthOrHeight(float match) {
  setShown(*this, matchWidthOrHeight_, match);
}

void Canvas::setSortOrder(int order) {
  // Setting the same order again reports no structure change.
  if (order == sortOrder_) return;
  sortOrder_ = order;
  // The canvases' drawing order is part of the structure.
  uiChanged(*this, UiChange::structure);
}

void Canvas::onEnable() {
  // An engine without a Ui service is accepted: the canvas is then not added anywhere.
  if (Ui* ui = engine().find<Ui>()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
  if (Ui* ui = engine().find<Ui>()) ui->removeCanvas(*this);
}

void Canvas::reflect(TypeBuilder<Canvas>& b) {
  b.field("referenceResolution", &Canvas::referenceResolution_).field("matchWidthOrHeight", &Canvas::matchWidthOrHeight_);
  b.field("sortOrder", &Canvas::sortOrder_);
}

}  // namespace engine
