#pragma once
// What there is to draw: renderers (single or batched into chunks), cameras, lights, particle
// systems and the UI overlay. Components join while enabled on an active object. Works headless:
// only the renderer's per-frame calls build geometry.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/BlockBatches.h"
#include "engine/render/Frustum.h"
#include "engine/render/Overlay.h"
#include "engine/render/ParticleCells.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;

// A camera's matrices and culling volume for one frame.
struct View {
  Mat4 view{1}, projection{1}, viewProjection{1};
  Frustum frustum;
  Vec3 position{0}, forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
  Vec2 screen{1, 1};
};
View viewOf(const Camera& camera, const Vec2& screen);

// Batched renderers that move are found through the world's motion journal, from the first
// frame drawn on: a frame costs what moved, not what there is.
class RenderScene : public Service {
 public:
  explicit RenderScene(World& world);
  ~RenderScene() override;

  // Frames a renderer drawn on its own must keep still before it is batched again; doubled each
  // time it was seen moving, up to `maxSettleFrames`, so that things that move now and then do not
  // keep rebuilding their chunk.
  static constexpr int settleFrames = 30;
  static constexpr int maxSettleFrames = 240;

  void add(MeshRenderer& renderer);
  void remove(MeshRenderer& renderer);
  // Its mesh or material was replaced.
  void changed(MeshRenderer& renderer);

  void add(Camera& camera);
  void remove(Camera& camera);
  // Enabled cameras in drawing order (increasing depth, then age).
  std::vector<Camera*> cameras() const;

  void add(Light& light);
  void remove(Light& light);
  // The light of the world: the first enabled one.
  Light* light() const { return lights_.empty() ? nullptr : lights_.front(); }

  void add(ParticleSystem& system);
  void remove(ParticleSystem& system);
  // The frame's animation step for the particle systems that are alive and may be seen: in a
  // camera's view, unable to wait (see ParticleSystem), or every live one when there is no camera.
  void advanceParticles(float dt);
  // The systems the last step advanced: the only ones with particles a view may see.
  const std::vector<ParticleSystem*>& steppedParticles() const { return stepping_; }
  // From ParticleSystem, before it changes: brings it up to the last step and onto the step's list.
  void resume(ParticleSystem& system);

  Overlay& overlay() { return overlay_; }

  // Renderer side, once per frame before the views: batched renderers that moved are taken out of
  // their chunks, and single ones that kept still go back into batches.
  void beginFrame();
  // What `view` sees: chunks with up-to-date geometry and single renderers, each where it is now.
  void collect(const View& view, std::vector<Chunk*>& chunks, std::vector<MeshRenderer*>& singles);

  BlockBatches& batches() { return batches_; }
  const std::vector<MeshRenderer*>& singles() const { return singles_; }
  size_t rendererCount() const { return singles_.size() + batches_.memberCount(); }
  size_t bookkeepingBytes() const;

 private:
  static bool batchable(const MeshRenderer& renderer);
  void addSingle(MeshRenderer& renderer, uint64_t transformVersion);
  void removeSingle(MeshRenderer& renderer);
  void unbatchIfMoved(MeshRenderer& renderer);
  void followMoves();
  void unbatchMoved(GameObject& root);
  void unbatchAllMoved();
  void settleSingles();
  void refileMovedParticles();
  void markSeenParticles();
  void stepParticle(ParticleSystem& system, float dt);

  std::vector<MeshRenderer*> singles_;
  BlockBatches batches_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<ParticleSystem*> particles_;
  Overlay overlay_;
  MotionJournal& motion_;
  // Taken on the first frame drawn: headless, nothing reads the view's moves.
  std::optional<MotionJournal::Reader> viewReader_;
  std::vector<GameObject*> walk_;  // scratch for unbatchMoved and refileMovedParticles
  ParticleCells particleCells_;
  std::vector<ParticleSystem*> stepping_;
  std::vector<ParticleSystem*> seen_;  // scratch for markSeenParticles
  MotionJournal::Reader particleReader_;
  double particleClock_ = 0;  // seconds of particle steps so far
  float lastParticleStep_ = 1.0f / 60;
  uint64_t particleStep_ = 0;
  Cells* cells_;  // whose grids' cells the batches draw, when installed
};

// Sum of the versions of a transform and its parents: changes whenever the world transform may have.
uint64_t transformChainVersion(const Transform& transform);

}  // namespace engine
