#pragma once
// Lines and glyph positions of a label's text within its rectangle. Pure measurement: the
// headless build runs it for wrapping and for the caret, the draw list turns it into quads.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Font.h"

namespace engine {

enum class HAlign { left, centre, right };
enum class VAlign { top, middle, bottom };

struct TextStyle {
  float size = 14;  // em size, canvas units
  HAlign horizontal = HAlign::left;
  VAlign vertical = VAlign::top;
  bool wrap = false;
  float lineSpacing = 1;  // times the face's line height
  // Above 0, the text shrinks to fit the box: it is laid out at the largest size from `minSize`
  // up to `size` at which it fits (at `minSize` when even that overflows).
  float minSize = 0;
  bool operator==(const TextStyle&) const = default;
};

struct PlacedGlyph {
  const Font* face;  // the laid-out face, or the fallback face for a code point it lacks
  int glyph;
  Vec2 pen;  // on the baseline, relative to the box's top-left, y downward
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  struct Line {
    size_t firstGlyph, glyphCount;
    float width;
    float baseline;  // y of the baseline in the box
  };
  std::vector<Line> lines;
  Vec2 size{0, 0};  // extent of the laid-out block
  Vec2 caret{0, 0};  // pen after the last glyph, on the last baseline
  float ascent = 0, descent = 0;
  float fontSize = 0;  // the em size it was laid out at: the style's, or smaller to fit
};

// Lays `text` (UTF-8; '\n' breaks lines) into a box of `boxSize`. Wrapping breaks at spaces and,
// for a word wider than the box, inside the word. With a `minSize`, see TextStyle. Code points
// the font lacks come from its fallback face; the lines keep the font's own metrics.
TextLayout layoutText(const Font& font, std::string_view text, const TextStyle& style, Vec2 boxSize);

}  // namespace engine
