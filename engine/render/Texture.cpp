/*
 * Holds decoded pixels and a filter, and raises a version when either is replaced, so a renderer
 * can tell that its copy is out of date.
 */
#include "engine/render/Texture.h"

#include <cassert>

namespace engine {

Texture::Texture(Image image, Filter filter) : image_(std::move(image)), filter_(filter) {
  assert(image_.rgba.size() == static_cast<size_t>(image_.width) * image_.height * 4);
}

void Texture::setImage(Image image) {
  assert(image.rgba.size() == static_cast<size_t>(image.width) * image.height * 4);
  image_ = std::move(image);
  ++version_;
}

void Texture::setFilter(Filter filter) {
  // Setting the same filter again keeps the version, and so causes no new upload.
  if (filter == filter_) return;
  filter_ = filter;
  ++version_;
}

void installTextureLoader(Resources& resources) {
  resources.addLoader<Texture>(".png", [](const Resources::Request& r) {
    Image image;
    std::string error;
    if (!readPng(r.file, image, error)) throw ContentError(error);
    return std::make_shared<Texture>(std::move(image));
  });
}

}  // namespace engine
