#pragma once
#include <cstdint>
#include <optional>
#include <vector>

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
//
// The UI keeps each graphic's quads between frames: what a graphic shows is set through setters,
// which tell the UI (uiChanged, UiChange.h), so that a frame where nothing changed paints nothing.
class Graphic : public Component {
 public:
  bool raycastTarget = true;

  const Colour& colour() const { return colour_; }
  void setColour(const Colour& colour);
  void setAlpha(float alpha) { setColour({colour_.r, colour_.g, colour_.b, alpha}); }

  // Whether painting would show anything: enabled and not fully transparent, plus what the kind
  // of graphic adds (a label needs text).
  virtual bool showsSomething() const { return enabled() && colour_.a > 0; }
  // Adds the graphic's quads to paint.out: those of the last paint again when neither the graphic
  // nor where and how it is painted changed since, else freshly painted ones.
  void paintRetained(UiPaint& paint);

  void onEnable() override;
  void onDisable() override;

 protected:
  virtual void paint(UiPaint& paint) = 0;
  // Whether the blinking caret is part of this graphic's look.
  virtual bool showsCaret() const { return false; }
  // What the graphic shows changed: its quads are painted again in the next layout.
  void changed();
  // Setters of the kinds of graphic go through this: a value set to what it was changes nothing.
  template <class V>
  void set(V& field, const V& value) {
    if (field == value) return;
    field = value;
    changed();
  }

  template <class T>
  static void reflectGraphic(TypeBuilder<T>& b) {
    // Members of a base need converting to members of T for the builder.
    b.field("colour", static_cast<Colour T::*>(&T::colour_));
    b.field("raycastTarget", static_cast<bool T::*>(&T::raycastTarget));
  }

  Colour colour_;

 private:
  // Everything outside the graphic that its quads depend on.
  struct PaintedFor {
    UiRect local;
    UiSpace space;
    float canvasScale;
    Colour tint;
    bool caret;
    uint64_t atlasGeneration;
    uint64_t fontGeneration;  // a fallback face that arrived since changes the glyphs
    bool operator==(const PaintedFor&) const = default;
  };
  std::optional<PaintedFor> paintedFor_;
  UiDrawList painted_;
};

inline Colour operator*(const Colour& a, const Colour& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace engine
