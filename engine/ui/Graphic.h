#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Layout.h"

namespace engine {

class Ui;

// Where and how a graphic paints itself this frame.
struct UiPaint {
  Ui& ui;
  UiDrawList& out;
  UiRect local;       // the element's rectangle in its layout space
  UiSpace space;      // layout space to screen pixels
  float canvasScale;  // screen pixels per canvas unit, for picking glyph sizes
  Colour tint;        // a Button's state colour, multiplying the graphic's own
  bool caretOn;       // the blinking caret of a focused text field is in its visible phase
};

// Base of the UI's visible elements (images and labels): a colour and whether the element takes
// part in pointer ray casts. A disabled graphic is neither drawn nor hit; a transparent one is
// still hit. Labels are pointer targets by default like images, so a label stretched over other
// elements takes their presses unless its raycastTarget is off.
class Graphic : public Component {
 public:
  Colour colour;
  bool raycastTarget = true;

  // Whether painting would show anything: enabled and not fully transparent, plus what the kind
  // of graphic adds (a label needs text).
  virtual bool showsSomething() const { return enabled() && colour.a > 0; }
  virtual void paint(UiPaint& paint) = 0;

 protected:
  template <class T>
  static void reflectGraphic(TypeBuilder<T>& b) {
    // Members of a base need converting to members of T for the builder.
    b.field("colour", static_cast<Colour T::*>(&T::colour));
    b.field("raycastTarget", static_cast<bool T::*>(&T::raycastTarget));
  }
};

inline Colour operator*(const Colour& a, const Colour& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace engine
