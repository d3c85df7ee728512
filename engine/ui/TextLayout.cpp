#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

struct Measured {
  char32_t cp;
  FaceGlyph glyph;
  float kern;     // against the glyph before it, unless it starts a line
  float advance;  // its own, without the kerning
  float step() const { return kern + advance; }
};

struct RawLine {
  size_t begin, end;  // into the measured code points, end exclusive; the break space excluded
};

// Glyphs kern only against glyphs of their own face.
std::vector<Measured> measure(const Font& font, std::string_view text, float size) {
  std::vector<Measured> out;
  FaceGlyph previous{nullptr, 0};
  for (char32_t cp : decodeUtf8(text)) {
    if (cp == '\n') {
      out.push_back({cp, {&font, 0}, 0, 0});
      previous = {nullptr, 0};
      continue;
    }
    const FaceGlyph g = font.glyphFor(cp);
    const float kern = previous.face == g.face ? g.face->kerning(previous.glyph, g.glyph, size) : 0;
    out.push_back({cp, g, kern, g.face->advance(g.glyph, size)});
    previous = g;
  }
  return out;
}

float widthOf(const std::vector<Measured>& m, size_t begin, size_t end) {
  float w = 0;
  for (size_t i = begin; i < end; ++i) w += i == begin ? m[i].advance : m[i].step();
  return w;
}

// Greedy breaking: a line ends at '\n', or before the word that would overflow the box.
std::vector<RawLine> breakLines(const std::vector<Measured>& m, bool wrap, float maxWidth) {
  std::vector<RawLine> lines;
  size_t begin = 0;
  while (begin <= m.size()) {
    float width = 0;
    size_t lastSpace = std::string_view::npos;
    size_t i = begin;
    for (; i < m.size() && m[i].cp != '\n'; ++i) {
      const float step = i == begin ? m[i].advance : m[i].step();
      if (wrap && i > begin && width + step > maxWidth + 1e-3f && m[i].cp != ' ') break;
      if (m[i].cp == ' ') lastSpace = i;
      width += step;
    }
    if (i >= m.size() || m[i].cp == '\n') {
      lines.push_back({begin, i});
      begin = i + 1;
      if (i >= m.size()) break;
      continue;
    }
    // Overflow at i: break after the last space if there was one, else inside the word.
    if (lastSpace != std::string_view::npos && lastSpace > begin) {
      lines.push_back({begin, lastSpace});
      begin = lastSpace + 1;
    } else {
      lines.push_back({begin, i});
      begin = i;
    }
  }
  return lines;
}

float alignOffset(float room, float used, int alignment) {
  if (alignment == 1) return (room - used) / 2;
  if (alignment == 2) return room - used;
  return 0;
}

TextLayout layoutAtSize(const Font& font, std::string_view text, const TextStyle& style, Vec2 box) {
  const std::vector<Measured> m = measure(font, text, style.size);
  const std::vector<RawLine> raw = breakLines(m, style.wrap, box.x);
  const Font::Metrics metrics = font.metrics(style.size);
  const float pitch = metrics.lineHeight * style.lineSpacing;

  TextLayout out;
  out.ascent = metrics.ascent;
  out.descent = metrics.descent;
  out.fontSize = style.size;
  const float blockHeight = metrics.ascent + metrics.descent + pitch * static_cast<float>(raw.size() - 1);
  const float top = alignOffset(box.y, blockHeight, static_cast<int>(style.vertical));
  out.size.y = blockHeight;
  for (size_t n = 0; n < raw.size(); ++n) {
    const RawLine& line = raw[n];
    const float width = widthOf(m, line.begin, line.end);
    float x = alignOffset(box.x, width, static_cast<int>(style.horizontal));
    const float baseline = top + metrics.ascent + pitch * static_cast<float>(n);
    out.lines.push_back({out.glyphs.size(), line.end - line.begin, width, baseline});
    for (size_t i = line.begin; i < line.end; ++i) {
      // The first glyph of a wrapped line does not kern against the last of the line before.
      if (i != line.begin) x += m[i].kern;
      out.glyphs.push_back({m[i].glyph.face, m[i].glyph.glyph, {x, baseline}});
      x += m[i].advance;
    }
    out.caret = {x, baseline};
    out.size.x = std::max(out.size.x, width);
  }
  return out;
}

bool fitsIn(const TextLayout& layout, Vec2 box) {
  constexpr float slack = 1e-3f;
  return layout.size.x <= box.x + slack && layout.size.y <= box.y + slack;
}

// The largest size that fits, searched by halving over whole units between the minimum and the
// style's size: a text only grows with its size (wrapped text in steps), so the sizes that fit
// lie below a limit. Whole sizes keep the number of glyph sizes in the atlas small.
TextLayout shrinkToFit(const Font& font, std::string_view text, TextStyle style, Vec2 box) {
  const float minSize = style.minSize;
  float low = std::ceil(minSize), high = std::ceil(style.size) - 1;
  style.size = minSize;
  TextLayout best = layoutAtSize(font, text, style, box);
  while (low <= high) {
    style.size = std::floor((low + high) / 2);
    TextLayout tried = layoutAtSize(font, text, style, box);
    if (fitsIn(tried, box)) {
      best = std::move(tried);
      low = style.size + 1;
    } else {
      high = style.size - 1;
    }
  }
  return best;
}

}  // namespace

TextLayout layoutText(const Font& font, std::string_view text, const TextStyle& style, Vec2 box) {
  TextLayout full = layoutAtSize(font, text, style, box);
  if (style.minSize <= 0 || style.minSize >= style.size || fitsIn(full, box)) return full;
  return shrinkToFit(font, text, style, box);
}

}  // namespace engine
