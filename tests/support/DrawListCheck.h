#pragma once
// Checks of the UI's kept draw list: equality of quads, and the kept list against one painted
// from nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Overlay.h"
#include "engine/ui/Ui.h"

namespace testing_support {

inline bool sameQuad(const engine::UiQuad& a, const engine::UiQuad& b, bool compareUv = true) {
  return a.rect == b.rect && a.colour == b.colour && a.texture == b.texture && a.element == b.element &&
         (!compareUv || (a.uvMin == b.uvMin && a.uvMax == b.uvMax));
}

inline bool sameQuads(const std::vector<engine::UiQuad>& a, const std::vector<engine::UiQuad>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!sameQuad(a[i], b[i])) return false;
  return true;
}

// Emptying the glyph atlas voids every kept quad, so the list is painted again from nothing. The
// glyphs come back at other places in the atlas: their texture coordinates are not compared.
inline void expectKeptMatchesFresh(engine::Ui& ui) {
  const std::vector<engine::UiQuad> kept = ui.drawList().quads;
  ui.atlas().clear();
  ui.invalidate();
  const std::vector<engine::UiQuad>& fresh = ui.drawList().quads;
  ASSERT_EQ(kept.size(), fresh.size()) << "the kept draw list has other quads than a fresh paint";
  for (size_t i = 0; i < kept.size(); ++i) {
    const bool glyph = kept[i].texture == ui.atlas().texture();
    EXPECT_TRUE(sameQuad(kept[i], fresh[i], !glyph))
        << "quad " << i << " of " << (kept[i].element ? kept[i].element->name() : "the focus outline")
        << " differs from a fresh paint";
  }
}

// What the renderer draws against the UI's latest paint, or with `fresh` against a paint from
// nothing of the same state: "" when they agree, else the first difference. A list left stale by
// the end of the frame (objects destroyed there, a scene switched) is shown by the next frame's
// layout and is not judged until then.
inline std::string overlayDiffers(engine::Ui& ui, const engine::Overlay& overlay, bool fresh) {
  const uint64_t paints = ui.paintCount();
  ui.drawList();
  if (ui.paintCount() != paints) return "";
  const std::vector<engine::OverlayQuad> drawn = overlay.quads();
  const std::shared_ptr<engine::Texture> oldGlyphs = ui.atlas().texture();
  if (fresh) {
    ui.atlas().clear();
    ui.invalidate();
  }
  const std::vector<engine::UiQuad>& painted = ui.drawList().quads;
  if (drawn.size() != painted.size())
    return "the screen shows " + std::to_string(drawn.size()) + " quads, the paint " + std::to_string(painted.size());
  for (size_t i = 0; i < drawn.size(); ++i) {
    const engine::OverlayQuad& a = drawn[i];
    const engine::UiQuad& b = painted[i];
    // Glyphs come back at other places in an emptied atlas: their texture coordinates differ.
    const bool glyph = fresh && b.texture == ui.atlas().texture();
    const bool sameTexture = glyph ? (a.texture == oldGlyphs || a.texture == b.texture) : a.texture == b.texture;
    const bool sameUv = glyph || (a.uvMin == b.uvMin && a.uvMax == b.uvMax);
    if (a.min != b.rect.min || a.max != b.rect.max || a.colour != b.colour || !sameTexture || !sameUv)
      return "quad " + std::to_string(i) + " of " + (b.element ? b.element->name() : "the focus outline") +
             " on screen differs from the paint";
  }
  return "";
}

}  // namespace testing_support
