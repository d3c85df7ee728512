#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

namespace engine {

// Rasterised glyphs packed into one texture, white with the coverage in alpha. The pixels live on
// the CPU; the renderer uploads the texture when its version changes.
class GlyphAtlas {
 public:
  explicit GlyphAtlas(int size = 1024);

  struct Entry {
    Vec2 uvMin, uvMax;
    int width = 0, height = 0;    // pixels; 0 for blank glyphs such as the space
    int offsetX = 0, offsetY = 0;  // of the bitmap's top-left from the pen
  };
  // The glyph at that pixel size, rasterised on first use. Null when the atlas is full.
  const Entry* glyph(const Font& font, int glyph, int pixelSize);
  // Forgets every glyph (when full); entries handed out before are void. With `grow` the atlas
  // doubles its side first, up to maxSize: one paint's glyphs alone did not fit (large text on a
  // large screen), and clearing again and again would rasterise them all in every paint.
  void clear(bool grow = false);
  static constexpr int maxSize = 4096;
  // Counts the clears: quads kept from before a clear point at glyphs that are gone.
  uint64_t generation() const { return generation_; }
  // The texture quads refer to; its pixels lag behind until sync().
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  // Copies the glyphs added since the last call into the texture (once per draw list, as each
  // copy is the whole atlas).
  void sync();
  int size() const { return size_; }

 private:
  using Key = std::tuple<const Font*, int, int>;
  bool allocate(int width, int height, int& x, int& y);

  int size_;
  Image pixels_;
  std::shared_ptr<Texture> texture_;
  bool dirty_ = false;
  uint64_t generation_ = 0;
  std::map<Key, Entry> entries_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine
