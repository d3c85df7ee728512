/*
 * Turns a label's string into quads. paint asks layoutIn for the glyph positions, kept in a single
 * cached layout, then fetches each glyph from the UI's atlas and places it in the element's space.
 * layoutIn gets its font through face, which remembers the last lookup. setText and setFont only
 * store the string and report a change; the layout work waits until something asks for it.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Ui.h"

namespace engine {

void Text::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  changed();
}

void Text::setFont(std::string font) {
  if (font == font_) return;
  font_ = std::move(font);
  changed();
}

const Font& Text::face() {
  if (!face_ || faceName_ != font_) {
    face_ = &engine().get<Ui>().fonts().get(font_);
    faceName_ = font_;
    // The cache key holds no font name, so a switch between two loaded fonts could otherwise
    // return the old font's glyphs.
    cache_.reset();
  }
  return *face_;
}

// Looking the face up here makes a missing font file fail when the scene loads, naming the file.
void Text::onCreate() { face(); }

bool Text::showsSomething() const { return Graphic::showsSomething() && !text_.empty(); }

const TextLayout& Text::layoutIn(Vec2 box) {
  const Font& f = face();
  const TextStyle s = style();
  // Read after face(), whose lookup may load a font and so move the generation.
  const uint64_t faces = engine().get<Ui>().fonts().generation();
  if (!cache_ || cache_->text != text_ || cache_->box != box || !(cache_->style == s) || cache_->faces != faces)
    cache_ = Cache{text_, s, box, faces, layoutText(f, text_, s, box)};
  return cache_->layout;
}

void Text::paint(UiPaint& p) {
  const TextLayout& layout = layoutIn(p.local.size());
  const Colour c = colour_ * p.tint;
  // Rasterise at the size the glyphs have on screen without the element's own scale, so that a
  // label shrinking in an animation reuses its glyphs.
  const int pixelSize = std::max(1, static_cast<int>(std::lround(layout.fontSize * p.canvasScale)));
  // Font size 14 at canvas scale 1.5 gives 21 pixels, so one atlas pixel covers 14 / 21 = 0.667
  // units; rounding pixelSize therefore does not change the size drawn.
  const float unitsPerPixel = layout.fontSize / static_cast<float>(pixelSize);
  GlyphAtlas& atlas = p.ui.atlas();
  const std::shared_ptr<Texture>& texture = atlas.texture();
  for (const PlacedGlyph& g : layout.glyphs) {
    const GlyphAtlas::Entry* e = atlas.glyph(*g.face, g.glyph, pixelSize);
    // Ui::buildDrawList sees the note after the pass and, while attempts remain, clears the atlas
    // and paints again.
    if (!e) {
      p.ui.noteAtlasFull();
      continue;
    }
    if (e->width == 0) continue;
    const Vec2 min = p.local.min + g.pen + Vec2(e->offsetX, e->offsetY) * unitsPerPixel;
    const Vec2 max = min + Vec2(e->width, e->height) * unitsPerPixel;
    p.out.quads.push_back({p.space.apply(UiRect{min, max}), e->uvMin, e->uvMax, c, texture, &gameObject()});
  }
  if (caret_ && p.caretOn) {
    // The bar spans ascent to descent around the last baseline and is at least 1 unit wide: size
    // 48 gives 3.84, size 10 stays at 1.
    const Vec2 at = p.local.min + layout.caret;
    const float width = std::max(1.0f, 0.08f * layout.fontSize);
    const UiRect bar{{at.x, at.y - layout.ascent}, {at.x + width, at.y + layout.descent}};
    p.out.quads.push_back({p.space.apply(bar), {0, 0}, {1, 1}, c, nullptr, &gameObject()});
  }
}

void Text::reflect(TypeBuilder<Text>& b) {
  reflectGraphic(b);
  b.field("text", &Text::text_).field("font", &Text::font_).field("fontSize", &Text::fontSize_);
  b.field("alignment", &Text::alignment_).field("verticalAlignment", &Text::verticalAlignment_);
  b.field("wrap", &Text::wrap_).field("lineSpacing", &Text::lineSpacing_);
  b.field("bestFit", &Text::bestFit_).field("minFontSize", &Text::minFontSize_);
}

namespace {

template <class E, size_t N>
void readNamed(const Json& j, E& out, ReadContext& ctx, const char* const (&names)[N]) {
  std::string options;
  for (size_t i = 0; i < N; ++i) {
    // The index becomes the enum value, so the names must follow the enum's order: "centre" at 1
    // is HAlign::centre.
    if (j.is_string() && j.get<std::string>() == names[i]) return void(out = static_cast<E>(i));
    options += std::string(i ? ", " : "") + "\"" + names[i] + "\"";
  }
  ctx.fail("expected one of " + options);
}

}  // namespace

void FieldCodec<HAlign>::read(const Json& j, HAlign& out, ReadContext& ctx) {
  static const char* const names[] = {"left", "centre", "right"};
  readNamed(j, out, ctx, names);
}

void FieldCodec<VAlign>::read(const Json& j, VAlign& out, ReadContext& ctx) {
  static const char* const names[] = {"top", "middle", "bottom"};
  readNamed(j, out, ctx, names);
}

}  // namespace engine
