#pragma once
// GPU copies of meshes, chunk geometry and textures (internal to the OpenGL renderer).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/PackedVertex.h"
#include "engine/render/Texture.h"

namespace engine::gl {

// A vertex array with its vertex and index buffers. Indices go up as 16 bits when they fit.
class GpuMesh {
 public:
  GpuMesh();
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  // `stream`: refilled every frame (particles, overlay).
  void upload(const std::vector<PackedVertex>& vertices, const std::vector<uint32_t>& indices, bool stream = false);
  // Draws `count` indices from `first`; returns the triangles drawn.
  size_t draw(uint32_t first, uint32_t count) const;
  size_t draw() const { return draw(0, indexCount_); }
  size_t bytes() const { return bytes_; }

 private:
  unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
  uint32_t indexCount_ = 0;
  bool wideIndices_ = false;
  size_t bytes_ = 0;
  std::vector<uint16_t> narrow_;  // scratch for 16-bit uploads
};

class GpuTexture {
 public:
  GpuTexture();
  ~GpuTexture();
  GpuTexture(const GpuTexture&) = delete;
  GpuTexture& operator=(const GpuTexture&) = delete;

  void upload(const Texture& texture);
  void bind(int unit) const;
  size_t bytes() const { return bytes_; }

 private:
  unsigned id_ = 0;
  size_t bytes_ = 0;
};

// GPU copies of shared resources, found by the resource they copy. A copy whose resource has died
// is replaced (its address may be reused) and swept away now and then.
template <class Resource, class Gpu>
class GpuCache {
 public:
  struct Entry {
    std::weak_ptr<const Resource> source;
    std::unique_ptr<Gpu> gpu;
    uint64_t version = 0;
  };

  // The entry for `resource`; `fresh` is true when it was just made and must be uploaded.
  Entry& lookup(const std::shared_ptr<const Resource>& resource, bool& fresh) {
    Entry& e = entries_[resource.get()];
    fresh = !e.gpu || e.source.expired() || e.source.lock() != resource;
    if (fresh) {
      e.source = resource;
      e.gpu = std::make_unique<Gpu>();
      e.version = 0;
    }
    return e;
  }
  void sweep() {
    std::erase_if(entries_, [](auto& kv) { return kv.second.source.expired(); });
  }
  size_t bytes() const {
    size_t total = 0;
    for (auto& [key, e] : entries_) total += e.gpu ? e.gpu->bytes() : 0;
    return total;
  }

 private:
  std::unordered_map<const Resource*, Entry> entries_;
};

}  // namespace engine::gl
