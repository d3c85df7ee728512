#pragma once
// How the UI learns that what it shows changed, so that it paints only then (see Ui.h).

namespace engine {

class Component;

// What changed: how an element looks or where it sits (a text, a colour, a rect), or which
// elements there are (one joined or left the canvases, through its activity or enabled flag).
enum class UiChange { look, structure };

// The UI components' setters call this when what the UI shows changed, their enable and disable
// hooks with `structure`: it invalidates the draw list of the element's UI, if there is one.
void uiChanged(const Component& element, UiChange what = UiChange::look);

// How those setters set: a value set to what it was changes nothing.
template <class V>
void setShown(const Component& element, V& field, const V& value) {
  if (field == value) return;
  field = value;
  uiChanged(element);
}

}  // namespace engine
