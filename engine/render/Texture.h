#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Image.h"
#include "engine/scene/Resources.h"

namespace engine {

// RGBA pixels for meshes, particles and sprites. The pixels stay in memory (textures are small
// pixel art); the renderer uploads them and uploads again when the version changes.
class Texture : public Resource {
 public:
  // Pixel art keeps its hard edges: nearest filtering unless asked otherwise.
  enum class Filter { nearest, linear };

  explicit Texture(Image image, Filter filter = Filter::nearest);

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  const std::vector<uint8_t>& pixels() const { return image_.rgba; }
  const Image& image() const { return image_; }
  // Replaces the pixels (e.g. a glyph atlas that grew).
  void setImage(Image image);
  Filter filter() const { return filter_; }
  void setFilter(Filter filter);
  uint64_t version() const { return version_; }

 private:
  Image image_;
  Filter filter_;
  uint64_t version_ = 1;
};

// Registers ".png" textures with the store.
void installTextureLoader(Resources& resources);

}  // namespace engine
