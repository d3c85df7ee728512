#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/ui/Ui.h"

namespace engine {

template <class V>
void Button::set(V& field, const V& value) {
  if (field == value) return;
  field = value;
  uiChanged(*this);
}

void Button::setInteractable(bool interactable) { set(interactable_, interactable); }

void Button::setColours(Colour normal, Colour pressed, Colour disabled) {
  set(normalColour_, normal);
  set(pressedColour_, pressed);
  set(disabledColour_, disabled);
}

Colour Button::tint() const {
  if (!interactable_) return disabledColour_;
  return pressed_ ? pressedColour_ : normalColour_;
}

void Button::onEnable() { uiChanged(*this); }

void Button::onDisable() {
  pressed_ = false;
  uiChanged(*this);
}

void Button::click() {
  invokeAll(engine(), onClick, gameObject());
}

void Button::onPointerDown() {
  if (interactable_) set(pressed_, true);
}

void Button::release(bool overButton) {
  const bool wasPressed = pressed_;
  set(pressed_, false);
  // Interactable is read again: a button switched off while held does not fire.
  if (wasPressed && overButton && interactable_ && isActiveAndEnabled()) click();
}

void Button::reflect(TypeBuilder<Button>& b) {
  b.field("interactable", &Button::interactable_).field("onClick", &Button::onClick);
  b.field("normalColour", &Button::normalColour_).field("pressedColour", &Button::pressedColour_);
  b.field("disabledColour", &Button::disabledColour_);
}

}  // namespace engine
