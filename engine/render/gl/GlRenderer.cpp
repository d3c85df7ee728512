/*
 * Draws the scene with one shader program and keeps GPU copies of what it draws. For each camera,
 * drawView collects the visible chunks and single renderers, then draws opaque surfaces,
 * transparent ones and particles in that order; the overlay follows once, over all views. Each
 * pass relies on GL state and uniforms set by the ones before it, so a pass that changes depth
 * writes, winding or lighting puts them back or the next one sets them itself. Meshes and textures
 * are cached by resource, chunks by id, and render() evicts stale copies after drawing.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlBuffers.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {
namespace {

// One program draws everything: lit meshes and chunks, unlit particles and the overlay.
const char* const vertexSource = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
void main() {
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  vColour = aColour;
  gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

// uLit blends between plain colour and lighting: at 0 the light factor is 1 and the light uniforms
// have no effect, at 1 it is ambient plus diffuse. uLightDirection points the way the light
// travels, hence the minus sign.
const char* const fragmentSource = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
uniform vec4 uColour;
uniform sampler2D uTexture;
uniform float uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform float uAlphaCutoff;
out vec4 fragColour;
void main() {
  vec4 c = uColour * vColour * texture(uTexture, vUv);
  if (c.a < uAlphaCutoff) discard;
  vec3 diffuse = uLightColour * max(dot(normalize(vNormal), -uLightDirection), 0.0);
  vec3 light = mix(vec3(1.0), uAmbient + diffuse, uLit);
  fragColour = vec4(c.rgb * light, c.a);
}
)";

// Chunk meshes kept on the GPU beyond this count are dropped once unseen for `evictAfterFrames`.
constexpr size_t gpuChunkBudget = 512;
constexpr uint64_t evictAfterFrames = 120;

Vec4 toVec4(const Colour& c) { return {c.r, c.g, c.b, c.a}; }
Vec3 toVec3(const Colour& c) { return {c.r, c.g, c.b}; }

// Corners come in the order bottom left, bottom right, top right, top left as seen on screen. The
// bottom corners take uvMax.y, so v grows downwards. Each quad adds four vertices and six indices:
// with 4 vertices already present, base is 4 and the indices are 4, 5, 6, 4, 6, 7.
void appendQuad(std::vector<PackedVertex>& vertices, std::vector<uint32_t>& indices, const Vec3 corners[4],
                const Vec2& uvMin, const Vec2& uvMax, uint32_t colour) {
  const auto base = static_cast<uint32_t>(vertices.size());
  const Vec3 normal(0, 0, -1);
  vertices.push_back(packVertex(corners[0], normal, {uvMin.x, uvMax.y}, colour));
  vertices.push_back(packVertex(corners[1], normal, {uvMax.x, uvMax.y}, colour));
  vertices.push_back(packVertex(corners[2], normal, {uvMax.x, uvMin.y}, colour));
  vertices.push_back(packVertex(corners[3], normal, {uvMin.x, uvMin.y}, colour));
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

class GlRenderer final : public Renderer {
 public:
  GlRenderer(Engine& engine, RenderScene& scene) : engine_(engine), scene_(scene) {}

  bool init(std::string& error);
  void render() override;
  bool screenshot(const std::filesystem::path& file, std::string& error) override;
  const RenderStats& stats() const override { return stats_; }

 private:
  // init fills this by position, so the order here must match the list of names there.
  struct Uniforms {
    int model, viewProjection, normalMatrix, colour, texture, lit, lightDirection, lightColour, ambient, alphaCutoff;
  };
  struct GpuChunk {
    std::unique_ptr<gl::GpuMesh> mesh;
    // The chunk version last uploaded; a different one on the chunk triggers a new upload.
    uint64_t version = 0;
    uint64_t lastFrame = 0;
  };
  // A run of quads in a stream buffer drawn with one texture.
  struct Run {
    // May be null, in which case bindTexture uses the white texture.
    std::shared_ptr<Texture> texture;
    uint32_t first = 0, count = 0;
  };

  Vec2 screen() const;
  void drawFrame();
  void drawView(const Camera& camera, bool first);
  void setLighting();
  void setModel(const Mat4& model);
  void setLook(const Colour& colour, const std::shared_ptr<Texture>& texture);
  void bindTexture(const std::shared_ptr<Texture>& texture);
  gl::GpuMesh& meshFor(const std::shared_ptr<const Mesh>& mesh);
  gl::GpuMesh& chunkMesh(Chunk& chunk);
  void drawOpaque(const View& view);
  void drawTransparent(const View& view);
  void drawRenderer(MeshRenderer& renderer);
  void drawParticles(const View& view);
  void drawOverlay();
  void drawRuns(gl::GpuMesh& stream, const std::vector<PackedVertex>& vertices, const std::vector<uint32_t>& indices,
                const std::vector<Run>& runs);
  void evictChunks();
  size_t countDraw(size_t triangles);

  Engine& engine_;
  RenderScene& scene_;
  gl::Program program_;
  Uniforms u_{};
  // Stands in for a missing texture: multiplying by white leaves the colour as it is, so the
  // shader needs no untextured case.
  std::shared_ptr<Texture> white_;
  gl::GpuCache<Mesh, gl::GpuMesh> meshes_;
  gl::GpuCache<Texture, gl::GpuTexture> textures_;
  std::unordered_map<uint32_t, GpuChunk> chunks_;
  std::unique_ptr<gl::GpuMesh> particleStream_, overlayStream_;
  // Both lists are refilled by collect for each camera and hold only for the view being drawn.
  std::vector<Chunk*> visibleChunks_;
  std::vector<MeshRenderer*> visibleSingles_;
  RenderStats stats_;
  // Counts calls of drawFrame, screenshots included; chunk ages are measured against it.
  uint64_t frame_ = 0;
};

bool GlRenderer::init(std::string& error) {
  const int version = gl::glVersion();
  // Versions are major times ten plus minor, so 33 is 3.3 and a desktop context reporting 31 is
  // refused as "3.1".
  if (gl::isDesktopGl() ? version < 33 : version < 30) {
    error = std::string("OpenGL ") + (gl::isDesktopGl() ? "3.3" : "ES 3.0") + " or newer is needed, this context offers " +
            std::to_string(version / 10) + "." + std::to_string(version % 10);
    return false;
  }
  if (!program_.build(vertexSource, fragmentSource, error)) return false;
  u_ = {program_.uniform("uModel"),          program_.uniform("uViewProjection"), program_.uniform("uNormalMatrix"),
        program_.uniform("uColour"),         program_.uniform("uTexture"),        program_.uniform("uLit"),
        program_.uniform("uLightDirection"), program_.uniform("uLightColour"),    program_.uniform("uAmbient"),
        program_.uniform("uAlphaCutoff")};
  white_ = std::make_shared<Texture>(Image{1, 1, {255, 255, 255, 255}});
  particleStream_ = std::make_unique<gl::GpuMesh>();
  overlayStream_ = std::make_unique<gl::GpuMesh>();
  return true;
}

Vec2 GlRenderer::screen() const {
  const Vec2 s = engine_.get<Platform>().screenSize();
  // At least one pixel each way, so a window of size 0 cannot cause a division by zero in the
  // projection.
  return {std::max(s.x, 1.0f), std::max(s.y, 1.0f)};
}

size_t GlRenderer::countDraw(size_t triangles) {
  ++stats_.drawCalls;
  stats_.triangles += triangles;
  return triangles;
}

// Eviction and sweeping come after the drawing, so that entries used in this frame carry its
// number. Only this path begins a scene frame; screenshot calls drawFrame alone and so redraws the
// current one.
void GlRenderer::render() {
  scene_.beginFrame();
  drawFrame();
  evictChunks();
  if (frame_ % 600 == 0) {
    meshes_.sweep();
    textures_.sweep();
  }
}

void GlRenderer::drawFrame() {
  ++frame_;
  // The frame total is the one figure that survives the reset of the statistics.
  const uint64_t frames = stats_.frames + 1;
  stats_ = {};
  stats_.frames = frames;
  const Vec2 size = screen();
  glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
  program_.use();
  // Sampler unit 0 matches the unit bindTexture binds to.
  program_.set(u_.texture, 0);
  const std::vector<Camera*> cameras = scene_.cameras();
  // Without a camera no view clears the screen, so it is done here before the overlay is drawn.
  if (cameras.empty()) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (size_t i = 0; i < cameras.size(); ++i) drawView(*cameras[i], i == 0);
  drawOverlay();
  stats_.batchedRenderers = scene_.batches().memberCount();
  stats_.gpuBytes = meshes_.bytes() + textures_.bytes() + particleStream_->bytes() + overlayStream_->bytes();
  for (auto& [id, c] : chunks_) stats_.gpuBytes += c.mesh->bytes();
}

void GlRenderer::drawView(const Camera& camera, bool first) {
  const View view = viewOf(camera, screen());
  if (first) {
    glClearColor(camera.clearColour.r, camera.clearColour.g, camera.clearColour.b, camera.clearColour.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    // Later cameras keep the colours already drawn and clear only depth, so their picture lies on
    // top of the earlier views.
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  program_.set(u_.viewProjection, view.viewProjection);
  scene_.collect(view, visibleChunks_, visibleSingles_);
  stats_.visibleChunks += visibleChunks_.size();
  stats_.singleRenderers += visibleSingles_.size();
  setLighting();
  drawOpaque(view);
  drawTransparent(view);
  drawParticles(view);
}

// Also called after the particles, because drawRuns turns lighting off. With no light uLit is 0
// and the other uniforms may keep old values.
void GlRenderer::setLighting() {
  const Light* light = scene_.light();
  program_.set(u_.lit, light ? 1.0f : 0.0f);
  if (!light) return;
  program_.set(u_.lightDirection, glm::normalize(light->direction()));
  program_.set(u_.lightColour, toVec3(light->colour) * light->intensity);
  program_.set(u_.ambient, toVec3(light->ambient));
}

void GlRenderer::setModel(const Mat4& model) {
  program_.set(u_.model, model);
  // The inverse transpose keeps normals at right angles to surfaces under uneven scale: stretching
  // x by 2 scales the normal's x by 0.5. The shader normalizes the result.
  program_.set(u_.normalMatrix, glm::transpose(glm::inverse(glm::mat3(model))));
}

void GlRenderer::bindTexture(const std::shared_ptr<Texture>& texture) {
  const std::shared_ptr<Texture>& t = texture ? texture : white_;
  bool fresh = false;
  auto& entry = textures_.lookup(t, fresh);
  // A known texture is uploaded again when its version has moved on; a new cache entry is uploaded
  // whatever its version.
  if (fresh || entry.version != t->version()) {
    entry.gpu->upload(*t);
    entry.version = t->version();
  }
  entry.gpu->bind(0);
}

void GlRenderer::setLook(const Colour& colour, const std::shared_ptr<Texture>& texture) {
  program_.set(u_.colour, toVec4(colour));
  bindTexture(texture);
}

// Vertices are packed and uploaded only when the cache entry is new, so later draws of the same
// mesh cost a lookup.
gl::GpuMesh& GlRenderer::meshFor(const std::shared_ptr<const Mesh>& mesh) {
  bool fresh = false;
  auto& entry = meshes_.lookup(mesh, fresh);
  if (fresh) {
    std::vector<PackedVertex> packed;
    packed.reserve(mesh->vertices().size());
    for (const Vertex& v : mesh->vertices()) packed.push_back(packVertex(v));
    entry.gpu->upload(packed, mesh->indices());
  }
  return *entry.gpu;
}

// Uploads the chunk if its version differs from the one held, and marks it as used in this frame
// so that evictChunks spares it. After an upload the chunk's own vertices and indices are
// released, which makes this GPU mesh the copy to draw from.
gl::GpuMesh& GlRenderer::chunkMesh(Chunk& chunk) {
  GpuChunk& entry = chunks_[chunk.id];
  if (!entry.mesh) entry.mesh = std::make_unique<gl::GpuMesh>();
  if (entry.version != chunk.version) {
    entry.mesh->upload(chunk.vertices, chunk.indices);
    entry.version = chunk.version;
    // The GPU holds the geometry now; keep only the groups.
    chunk.releaseGeometry();
    ++stats_.chunkUploads;
  }
  entry.lastFrame = frame_;
  return *entry.mesh;
}

void GlRenderer::drawRenderer(MeshRenderer& r) {
  const Mat4 model = r.transform().localToWorld();
  setModel(model);
  const Material& m = *r.sharedMaterial();
  setLook(m.colour(), m.texture());
  // A mirroring transform turns the winding around.
  const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
  // Culling is on, so without the switch a mirrored mesh, such as one scaled by -1 in x
  // (determinant -1), would show its inner faces. The usual winding is restored below because
  // other draws count on it.
  if (mirrored) glFrontFace(GL_CW);
  countDraw(meshFor(r.mesh()).draw());
  if (mirrored) glFrontFace(GL_CCW);
}

// Sets every state it needs, since the particles and overlay drawn earlier can leave blending on
// and culling off.
void GlRenderer::drawOpaque(const View&) {
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  // Opaque surfaces are not blended, so alpha acts as a cutout: a texel with alpha 0.4 is
  // discarded, one with 0.6 is drawn solid.
  program_.set(u_.alphaCutoff, 0.5f);
  // Chunk geometry is drawn with an identity model matrix, so its vertices must already be in
  // world space.
  setModel(Mat4(1));
  for (Chunk* chunk : visibleChunks_) {
    gl::GpuMesh& mesh = chunkMesh(*chunk);
    for (const BatchGroup& g : chunk->groups) {
      if (g.material->transparent()) continue;
      setLook(g.material->colour(), g.material->texture());
      countDraw(mesh.draw(g.firstIndex, g.indexCount));
    }
  }
  for (MeshRenderer* r : visibleSingles_)
    if (!r->sharedMaterial()->transparent()) drawRenderer(*r);
}

// Gathers transparent chunk groups and single renderers into one list, so that both kinds are
// sorted against each other. Runs after drawOpaque and uses its depth test, so opaque surfaces
// still hide what lies behind them.
void GlRenderer::drawTransparent(const View& view) {
  struct Item {
    float distance;
    Chunk* chunk;
    const BatchGroup* group;
    MeshRenderer* renderer;
  };
  std::vector<Item> items;
  // Depth along the view direction, not straight-line distance: a point 3 to the side and 4 ahead
  // counts as 4.
  auto distance = [&](const Vec3& p) { return glm::dot(p - view.position, view.forward); };
  // All groups of a chunk get the distance of the chunk's centre; the stable sort keeps such ties
  // in their listed order.
  for (Chunk* chunk : visibleChunks_)
    for (const BatchGroup& g : chunk->groups)
      if (g.material->transparent()) items.push_back({distance(chunk->bounds.centre()), chunk, &g, nullptr});
  for (MeshRenderer* r : visibleSingles_)
    if (r->sharedMaterial()->transparent()) items.push_back({distance(r->transform().position()), nullptr, nullptr, r});
  if (items.empty()) return;
  // Far to near, so that nearer surfaces blend over farther ones.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent surfaces test depth but do not write it, so one cannot hide another that is drawn
  // later.
  glDepthMask(GL_FALSE);
  program_.set(u_.alphaCutoff, 0.001f);
  for (const Item& item : items) {
    if (item.renderer) {
      drawRenderer(*item.renderer);
      continue;
    }
    // An earlier item may have been a single renderer that set its own model matrix.
    setModel(Mat4(1));
    setLook(item.group->material->colour(), item.group->material->texture());
    countDraw(chunkMesh(*item.chunk).draw(item.group->firstIndex, item.group->indexCount));
  }
  // Clearing depth obeys this mask, so left off it would stop the next view's depth clear from
  // working.
  glDepthMask(GL_TRUE);
}

// Uploads all quads at once, then draws each run with its own texture. The colour uniform is white
// because the tint is in the vertices. Blending, depth state and view projection are the caller's
// to set, and lighting stays off afterwards.
void GlRenderer::drawRuns(gl::GpuMesh& stream, const std::vector<PackedVertex>& vertices,
                          const std::vector<uint32_t>& indices, const std::vector<Run>& runs) {
  if (runs.empty()) return;
  stream.upload(vertices, indices, true);
  program_.set(u_.colour, Vec4(1));
  program_.set(u_.lit, 0.0f);
  program_.set(u_.alphaCutoff, 0.001f);
  setModel(Mat4(1));
  for (const Run& run : runs) {
    bindTexture(run.texture);
    countDraw(stream.draw(run.first, run.count));
  }
}

// Builds a camera-facing quad for each particle, with one run for each system that has any. Two
// systems of 10 and 5 particles give runs of 60 indices from 0 and 30 from 60.
void GlRenderer::drawParticles(const View& view) {
  std::vector<PackedVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<Run> runs;
  for (ParticleSystem* system : scene_.steppedParticles()) {
    if (system->particles().empty()) continue;
    Run run{system->texture, static_cast<uint32_t>(indices.size()), 0};
    // Half the size goes to each side of the position, so a size of 2 makes a quad 2 units wide.
    const float h = system->size * 0.5f;
    const Vec3 r = view.right * h, u = view.up * h;
    for (const ParticleSystem::Particle& p : system->particles()) {
      const Vec3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u};
      appendQuad(vertices, indices, corners, {0, 0}, {1, 1}, packColour(system->colourAt(p)));
    }
    run.count = static_cast<uint32_t>(indices.size()) - run.first;
    runs.push_back(run);
  }
  if (runs.empty()) return;
  // Set here as well because drawTransparent returns before enabling blending when it has nothing
  // to draw.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  drawRuns(*particleStream_, vertices, indices, runs);
  glDepthMask(GL_TRUE);
  setLighting();
}

// Turns the overlay's quads into runs in the order given, so later quads cover earlier ones.
// Textures A, A, B, A make three runs of 12, 6 and 6 indices; merging the last A into the first
// would change what covers what.
void GlRenderer::drawOverlay() {
  const auto& quads = scene_.overlay().quads();
  if (quads.empty()) return;
  std::vector<PackedVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<Run> runs;
  for (const OverlayQuad& q : quads) {
    // Consecutive quads on one texture share a draw; order is kept.
    if (runs.empty() || runs.back().texture != q.texture) runs.push_back({q.texture, static_cast<uint32_t>(indices.size()), 0});
    const Vec3 corners[4] = {{q.min.x, q.max.y, 0}, {q.max.x, q.max.y, 0}, {q.max.x, q.min.y, 0}, {q.min.x, q.min.y, 0}};
    appendQuad(vertices, indices, corners, q.uvMin, q.uvMax, packColour(q.colour));
    runs.back().count += 6;
  }
  const Vec2 size = screen();
  // Maps pixels to the screen with the origin at the top left and y growing downwards.
  program_.set(u_.viewProjection, glm::ortho(0.0f, size.x, size.y, 0.0f, -1.0f, 1.0f));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  drawRuns(*overlayStream_, vertices, indices, runs);
  glEnable(GL_DEPTH_TEST);
}

void GlRenderer::evictChunks() {
  // Now and then, or when over budget: drop chunk meshes whose chunk emptied (a scene unloaded)
  // and, over budget, those unseen for a while.
  const bool overBudget = chunks_.size() > gpuChunkBudget;
  if (!overBudget && frame_ % evictAfterFrames != 0) return;
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    Chunk& chunk = scene_.batches().chunk(it->first);
    // Over budget, a chunk last drawn in frame 100 is dropped from frame 221 on, as 100 + 120 must
    // be less than the current frame.
    if (chunk.members.empty() || (overBudget && it->second.lastFrame + evictAfterFrames < frame_)) {
      // chunkMesh released the chunk's own geometry after the upload, so the batches must be told
      // when the GPU copy goes too.
      scene_.batches().dropGeometry(chunk);
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
}

bool GlRenderer::screenshot(const std::filesystem::path& file, std::string& error) {
  // The back buffer after a swap is undefined: draw the current state again, then read it.
  drawFrame();
  const Vec2 size = screen();
  Image image{static_cast<int>(size.x), static_cast<int>(size.y), {}};
  image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
    error = "reading the frame failed (OpenGL error " + std::to_string(e) + ")";
    return false;
  }
  // GL reads from the bottom row up, while the image is stored from the top down.
  flipRows(image);
  // Blending leaves varying alpha in the frame buffer; the saved picture is made fully opaque.
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return writePng(file, image, error);
}

}  // namespace

// Needs a current GL context, because init queries the version and compiles shaders. On failure it
// returns null with `error` set and adds nothing to the engine; on success the engine owns the
// renderer and the pointer is only borrowed.
Renderer* installGlRenderer(Engine& engine, std::string& error) {
  auto* scene = engine.find<RenderScene>();
  if (!scene) {
    error = "the render scene must be installed before the OpenGL renderer";
    return nullptr;
  }
  auto renderer = std::make_unique<GlRenderer>(engine, *scene);
  if (!renderer->init(error)) return nullptr;
  return &engine.add<Renderer>(std::move(renderer));
}

}  // namespace engine
