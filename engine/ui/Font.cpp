/*
 * Loads TrueType files through stb_truetype, measures and rasterizes their glyphs, and finds a
 * substitute for characters a face lacks. Fonts caches faces by name and points each at one shared
 * FallbackFace, which glyphFor() consults only when its own lookup gives glyph 0. The first such
 * request loads or fetches the fallback file; until it is there, the main font's glyph 0 is used.
 * A glyph index has meaning only in the face it came from, so the pair in FaceGlyph must stay
 * together.
 */
#include "engine/ui/Font.h"

#include <cmath>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include "engine/core/ContentError.h"
#include "engine/scene/Resources.h"

namespace engine {

// The destructor has to follow this definition, since unique_ptr needs the complete type to delete
// it.
struct Font::Face {
  stbtt_fontinfo info;
};

Font::~Font() = default;

std::unique_ptr<Font> Font::load(const std::filesystem::path& file) {
  std::unique_ptr<Font> font(new Font());
  // stb_truetype keeps a pointer to these bytes instead of a copy, so data_ must stay unchanged as
  // long as face_ is used.
  font->data_ = readContentFile(file);
  font->name_ = file.stem().string();
  font->face_ = std::make_unique<Face>();
  const unsigned char* bytes = font->data_.data();
  // stb_truetype is not told the length, so a file under 12 bytes is turned away before its header
  // is read.
  const int offset = font->data_.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(bytes, 0);
  if (offset < 0 || !stbtt_InitFont(&font->face_->info, bytes, offset))
    throw ContentError(file.string() + ": not a TrueType font");
  return font;
}

float Font::scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&face_->info, size); }

Font::Metrics Font::metrics(float size) const {
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &gap);
  const float s = scale(size);
  // The font's descent is normally negative, below the baseline. With ascent 1900, descent -500,
  // gap 0 and a scale of 0.01 this gives 19, 5 and a line height of 24.
  return {ascent * s, -descent * s, (ascent - descent + gap) * s};
}

int Font::glyphIndex(char32_t cp) const { return stbtt_FindGlyphIndex(&face_->info, static_cast<int>(cp)); }

FaceGlyph Font::glyphFor(char32_t cp) const {
  const int own = glyphIndex(cp);
  if (own != 0 || !fallback_) return {this, own};
  if (const Font* other = fallback_->face())
    if (const int glyph = other->glyphIndex(cp); glyph != 0) return {other, glyph};
  return {this, 0};
}

float Font::advance(int glyph, float size) const {
  int advance, bearing;
  stbtt_GetGlyphHMetrics(&face_->info, glyph, &advance, &bearing);
  return advance * scale(size);
}

float Font::kerning(int left, int right, float size) const {
  return stbtt_GetGlyphKernAdvance(&face_->info, left, right) * scale(size);
}

Font::Bitmap Font::rasterize(int glyph, int pixelSize) const {
  const float s = scale(static_cast<float>(pixelSize));
  Bitmap b;
  int x0, y0, x1, y1;
  // The box is relative to the glyph's origin with y pointing down: y0 = -12 and y1 = 3 give a
  // height of 15 and an offsetY of -12.
  stbtt_GetGlyphBitmapBox(&face_->info, glyph, s, s, &x0, &y0, &x1, &y1);
  b.width = x1 - x0;
  b.height = y1 - y0;
  b.offsetX = x0;
  b.offsetY = y0;
  // A glyph without an outline, such as a space, gives an empty bitmap with its offsets dropped.
  if (b.width <= 0 || b.height <= 0) return {};
  b.coverage.resize(static_cast<size_t>(b.width) * static_cast<size_t>(b.height));
  stbtt_MakeGlyphBitmap(&face_->info, b.coverage.data(), b.width, b.height, b.width, s, s, glyph);
  return b;
}

FallbackFace::FallbackFace(FallbackFont font)
    : font_(std::move(font)), alive_(std::make_shared<FallbackFace*>(this)) {}

FallbackFace::~FallbackFace() = default;

const Font* FallbackFace::face() {
  // There is one attempt only: later calls return what it has brought so far, null while fetching
  // or after a failure.
  if (state_ != State::untried) return face_.get();
  std::error_code ec;
  if (std::filesystem::is_regular_file(font_.file, ec)) load();
  else if (font_.fetch) fetch();
  else fail("not found");
  return face_.get();
}

void FallbackFace::fetch() {
  // Set before the call, so that a callback run inside fetch is not overwritten afterwards.
  state_ = State::fetching;
  // The callback may outlast this object; the expired token then makes it do nothing. The token
  // holds this object's address, so the object must not move.
  const std::weak_ptr<FallbackFace*> token = alive_;
  font_.fetch(font_.file, [token](bool arrived) {
    const auto self = token.lock();
    if (!self) return;
    if (arrived) return (*self)->load();
    (*self)->fail("it could not be fetched");
  });
}

void FallbackFace::load() {
  try {
    face_ = Font::load(font_.file);
    state_ = State::loaded;
    ++arrivals_;
  } catch (const ContentError& e) {
    fail(e.what());
  }
}

void FallbackFace::fail(const std::string& why) {
  state_ = State::missing;
  if (font_.warn)
    font_.warn("no fallback font " + font_.file.string() + " (" + why +
               "): letters the main font lacks, such as Chinese and Japanese, show as boxes; the font comes with "
               "the fonts-droid-fallback package");
}

Fonts::Fonts(std::vector<std::filesystem::path> directories, std::optional<FallbackFont> fallback)
    : directories_(std::move(directories)),
      fallback_(fallback ? std::make_unique<FallbackFace>(std::move(*fallback)) : nullptr) {}

Fonts::~Fonts() = default;

const Font& Fonts::get(std::string_view name) {
  if (auto it = loaded_.find(name); it != loaded_.end()) return *it->second;
  std::string tried;
  for (const auto& dir : directories_) {
    const std::filesystem::path file = dir / (std::string(name) + ".ttf");
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
      // A faulty file throws before anything is cached, and later directories are not tried.
      Font& font = *loaded_.emplace(std::string(name), Font::load(file)).first->second;
      // The pointer is to an object Fonts owns, so the font must not be used after Fonts is gone.
      font.fallback_ = fallback_.get();
      return font;
    }
    tried += (tried.empty() ? "" : ", ") + file.string();
  }
  throw ContentError("font '" + std::string(name) + "' not found (tried " + (tried.empty() ? "no directory" : tried) +
                     "); the DejaVu faces come with the fonts-dejavu-core package");
}

}  // namespace engine
