#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

// Counts of the last frame drawn.
struct RenderStats {
  uint64_t frames = 0;
  size_t drawCalls = 0;
  size_t triangles = 0;
  size_t visibleChunks = 0;
  size_t singleRenderers = 0;   // drawn on their own this frame
  size_t batchedRenderers = 0;  // in chunks, drawn or not
  size_t chunkUploads = 0;      // chunk meshes sent to the GPU this frame
  size_t gpuBytes = 0;          // buffers and textures held on the GPU
};

// Draws the world, then the UI overlay. The window's renderer draws with OpenGL; the headless
// one draws nothing.
class Renderer : public Service {
 public:
  // Draws a frame of the render scene into the window's back buffer.
  virtual void render() = 0;
  // Draws the current state once more and writes it as PNG; false with a reason when it cannot.
  virtual bool screenshot(const std::filesystem::path& file, std::string& error) = 0;
  virtual const RenderStats& stats() const = 0;
};

class HeadlessRenderer : public Renderer {
 public:
  void render() override { ++stats_.frames; }
  bool screenshot(const std::filesystem::path&, std::string& error) override {
    error = "no renderer in --headless";
    return false;
  }
  const RenderStats& stats() const override { return stats_; }

 private:
  RenderStats stats_;
};

}  // namespace engine
