/*
 * Tracks whether a button is held and runs its bound operations when a press completes.
 * onPointerDown() sets the pressed flag, release() clears it and decides whether to call click(),
 * and tint() picks a colour from the pressed and interactable flags.
 */
#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/ui/UiChange.h"

namespace engine {

void Button::setInteractable(bool interactable) { setShown(*this, interactable_, interactable); }

void Button::setColours(Colour normal, Colour pressed, Colour disabled) {
  setShown(*this, normalColour_, normal);
  setShown(*this, pressedColour_, pressed);
  setShown(*this, disabledColour_, disabled);
}

Colour Button::tint() const {
  // Wins over the pressed colour, so a button switched off while held shows as disabled.
  if (!interactable_) return disabledColour_;
  return pressed_ ? pressedColour_ : normalColour_;
}

void Button::onEnable() { uiChanged(*this, UiChange::structure); }

void Button::onDisable() {
  // Drops a held press, so a later release() does not click even if the button was enabled again
  // in between.
  pressed_ = false;
  uiChanged(*this, UiChange::structure);
}

void Button::click() {
  invokeAll(engine(), onClick, gameObject());
}

void Button::onPointerDown() {
  if (interactable_) setShown(*this, pressed_, true);
}

void Button::release(bool overButton) {
  // Saved first because the next line clears the flag; clearing it before click() lets the bound
  // operations see the button as released.
  const bool wasPressed = pressed_;
  setShown(*this, pressed_, false);
  // Interactable is read again: a button switched off while held does not fire.
  if (wasPressed && overButton && interactable_ && isActiveAndEnabled()) click();
}

void Button::reflect(TypeBuilder<Button>& b) {
  b.field("interactable", &Button::interactable_).field("onClick", &Button::onClick);
  b.field("normalColour", &Button::normalColour_).field("pressedColour", &Button::pressedColour_);
  b.field("disabledColour", &Button::disabledColour_);
}

}  // namespace engine
