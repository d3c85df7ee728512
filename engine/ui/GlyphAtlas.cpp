/*
 * Packs glyph bitmaps into one square image, row by row on shelves, and remembers where each went
 * by font, glyph and pixel size. glyph() writes new coverage only to the CPU pixels and marks them
 * dirty, and sync() then hands the whole image to the texture. When glyph() returns null the atlas
 * has no room until clear() empties it, which raises the generation so that holders of old quads
 * can tell.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int padding = 1;  // keeps linear filtering from bleeding neighbours into a glyph

Image blank(int size) {
  Image image;
  image.width = image.height = size;
  image.rgba.assign(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
  for (size_t i = 0; i < image.rgba.size(); i += 4) image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = 255;
  return image;
}

}  // namespace

GlyphAtlas::GlyphAtlas(int size) : size_(size), pixels_(blank(size)) {
  texture_ = std::make_shared<Texture>(pixels_, Texture::Filter::linear);
}

bool GlyphAtlas::allocate(int width, int height, int& x, int& y) {
  if (width + padding > size_ || height + padding > size_) return false;
  // Starts a new shelf below the tallest glyph of this one: at size 1024 with shelfX_ 1000, a
  // glyph 30 wide needs 1031.
  if (shelfX_ + width + padding > size_) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + height + padding > size_) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += width + padding;
  shelfHeight_ = std::max(shelfHeight_, height + padding);
  return true;
}

const GlyphAtlas::Entry* GlyphAtlas::glyph(const Font& font, int glyph, int pixelSize) {
  const Key key{&font, glyph, pixelSize};
  if (auto it = entries_.find(key); it != entries_.end()) return &it->second;
  const Font::Bitmap bitmap = font.rasterize(glyph, pixelSize);
  Entry entry;
  if (bitmap.width > 0) {
    int x, y;
    if (!allocate(bitmap.width, bitmap.height, x, y)) return nullptr;
    for (int row = 0; row < bitmap.height; ++row)
      for (int col = 0; col < bitmap.width; ++col) {
        const size_t at = (static_cast<size_t>(y + row) * static_cast<size_t>(size_) + static_cast<size_t>(x + col)) * 4;
        pixels_.rgba[at + 3] = bitmap.coverage[static_cast<size_t>(row * bitmap.width + col)];
      }
    const float s = static_cast<float>(size_);
    entry = {{x / s, y / s}, {(x + bitmap.width) / s, (y + bitmap.height) / s}, bitmap.width, bitmap.height,
             bitmap.offsetX, bitmap.offsetY};
    dirty_ = true;
  }
  // Blank glyphs are kept too, with zero size. Map nodes don't move on insertion, so the pointer
  // lasts until clear().
  return &entries_.emplace(key, entry).first->second;
}

void GlyphAtlas::clear(bool grow) {
  // 1024 grows to 2048; an atlas already beyond maxSize keeps its size.
  if (grow) size_ = std::min(size_ * 2, std::max(size_, maxSize));
  entries_.clear();
  pixels_ = blank(size_);
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  dirty_ = true;
  ++generation_;
}

void GlyphAtlas::sync() {
  if (!dirty_) return;
  texture_->setImage(pixels_);
  dirty_ = false;
}

}  // namespace engine
