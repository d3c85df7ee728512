/*
 * Keeps a graphic's quads between frames and repaints them only after changed() or when a value in
 * PaintedFor differs.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Ui.h"

namespace engine {

void Graphic::setColour(const Colour& colour) { set(colour_, colour); }

void Graphic::changed() {
  paintedFor_.reset();
  uiChanged(*this);
}

void Graphic::onEnable() { uiChanged(*this, UiChange::structure); }

void Graphic::onDisable() { uiChanged(*this, UiChange::structure); }

void Graphic::paintRetained(UiPaint& p) {
  const PaintedFor now{p.local,          p.space, p.canvasScale, p.tint, showsCaret() && p.caretOn,
                       p.ui.atlas().generation(), p.ui.fonts().generation()};
  if (paintedFor_ != now) {
    painted_.quads.clear();
    UiPaint mine{p.ui, painted_, p.local, p.space, p.canvasScale, p.tint, p.caretOn};
    paint(mine);
    // `now` was read before paint(), so an atlas cleared during painting leaves a stale generation
    // here and the next call repaints.
    paintedFor_ = now;
  }
  p.out.quads.insert(p.out.quads.end(), painted_.quads.begin(), painted_.quads.end());
}

}  // namespace engine
