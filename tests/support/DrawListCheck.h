#pragma once
// Checks of the UI's kept draw list: equality of quads, and the kept list against one painted
// from nothing.
#include <gtest/gtest.h>

#include <vector>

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

}  // namespace testing_support
