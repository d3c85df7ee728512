#include "engine/ui/Font.h"

#include <cmath>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include "engine/core/ContentError.h"
#include "engine/scene/Resources.h"

namespace engine {

struct Font::Face {
  stbtt_fontinfo info;
};

Font::~Font() = default;

std::unique_ptr<Font> Font::load(const std::filesystem::path& file) {
  std::unique_ptr<Font> font(new Font());
  font->data_ = readContentFile(file);
  font->name_ = file.stem().string();
  font->face_ = std::make_unique<Face>();
  const unsigned char* bytes = font->data_.data();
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
  return {ascent * s, -descent * s, (ascent - descent + gap) * s};
}

int Font::glyphIndex(char32_t cp) const { return stbtt_FindGlyphIndex(&face_->info, static_cast<int>(cp)); }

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
  stbtt_GetGlyphBitmapBox(&face_->info, glyph, s, s, &x0, &y0, &x1, &y1);
  b.width = x1 - x0;
  b.height = y1 - y0;
  b.offsetX = x0;
  b.offsetY = y0;
  if (b.width <= 0 || b.height <= 0) return {};
  b.coverage.resize(static_cast<size_t>(b.width) * static_cast<size_t>(b.height));
  stbtt_MakeGlyphBitmap(&face_->info, b.coverage.data(), b.width, b.height, b.width, s, s, glyph);
  return b;
}

const Font& Fonts::get(std::string_view name) {
  if (auto it = loaded_.find(name); it != loaded_.end()) return *it->second;
  std::string tried;
  for (const auto& dir : directories_) {
    const std::filesystem::path file = dir / (std::string(name) + ".ttf");
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec))
      return *loaded_.emplace(std::string(name), Font::load(file)).first->second;
    tried += (tried.empty() ? "" : ", ") + file.string();
  }
  throw ContentError("font '" + std::string(name) + "' not found (tried " + (tried.empty() ? "no directory" : tried) +
                     "); the DejaVu faces come with the fonts-dejavu-core package");
}

}  // namespace engine
