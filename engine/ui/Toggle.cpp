/*
 * Holds an on/off state shown by a child object. A player's press arrives as onPointerDown and
 * then release, which calls flip; flip alone runs the handlers, after setOn has stored the new
 * state.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/ui/UiChange.h"

namespace engine {

void Toggle::setInteractable(bool interactable) {
  setShown(*this, interactable_, interactable);
}

void Toggle::setOn(bool on) {
  on_ = on;
  show();
}

void Toggle::flip() {
  if (!interactable_) return;
  setOn(!on_);
  invokeAll(engine(), onValueChanged, gameObject());
}

void Toggle::onPointerDown() {
  if (interactable_) pressed_ = true;
}

void Toggle::release(bool overToggle) {
  const bool wasPressed = pressed_;
  // Cleared wherever the pointer came up, so a later release without a press flips nothing.
  pressed_ = false;
  if (wasPressed && overToggle && isActiveAndEnabled()) flip();
}

void Toggle::show() {
  if (Transform* mark = transform().find("Checkmark")) mark->gameObject().setActive(on_);
}

void Toggle::reflect(TypeBuilder<Toggle>& b) {
  b.field("isOn", &Toggle::on_).field("interactable", &Toggle::interactable_).field("onValueChanged", &Toggle::onValueChanged);
}

}  // namespace engine
