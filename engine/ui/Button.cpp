#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"

namespace engine {

Colour Button::tint() const {
  if (!interactable) return disabledColour;
  return pressed_ ? pressedColour : normalColour;
}

void Button::click() {
  invokeAll(engine(), onClick, gameObject());
}

void Button::onPointerDown() {
  if (interactable) pressed_ = true;
}

void Button::release(bool overButton) {
  const bool wasPressed = pressed_;
  pressed_ = false;
  // Interactable is read again: a button switched off while held does not fire.
  if (wasPressed && overButton && interactable && isActiveAndEnabled()) click();
}

void Button::reflect(TypeBuilder<Button>& b) {
  b.field("interactable", &Button::interactable).field("onClick", &Button::onClick);
  b.field("normalColour", &Button::normalColour).field("pressedColour", &Button::pressedColour);
  b.field("disabledColour", &Button::disabledColour);
}

}  // namespace engine
