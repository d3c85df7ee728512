/*
 * Keeps what there is to draw and sorts it by how much work it needs. Mesh renderers live either
 * in a chunk of batches_ or in singles_, as their RenderSlot records: moving takes them out of a
 * chunk, and enough still frames put them back. Particle systems are on stepping_, waiting unseen,
 * or dead, and advanceParticles() and resume() move them between these states. Both halves follow
 * the world's motion journal, each with its own reader.
 */
#include "engine/render/RenderScene.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

template <class T>
void eraseOne(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

// The delay is 30 frames at 0 moves, 60 at 1, 120 at 2 and 240 from 3 on. Capping the shift at 3
// also keeps it in range when moves is large.
int settleThreshold(const RenderSlot& slot) {
  return std::min(RenderScene::maxSettleFrames, RenderScene::settleFrames << std::min<int>(slot.moves, 3));
}

}  // namespace

uint64_t transformChainVersion(const Transform& transform) { return transform.chainVersion(); }

View viewOf(const Camera& camera, const Vec2& screen) {
  View v;
  v.screen = screen;
  v.view = camera.viewMatrix();
  v.projection = camera.projectionMatrix(screen.x / screen.y);
  v.viewProjection = v.projection * v.view;
  v.frustum = Frustum::fromViewProjection(v.viewProjection);
  const Transform& t = camera.transform();
  v.position = t.position();
  v.forward = t.forward();
  v.right = t.right();
  v.up = t.up();
  return v;
}

// Members are built in declaration order, so motion_ exists before particleReader_ is taken from
// it. Resources and Cells are looked up once, here: a service installed later is not picked up.
RenderScene::RenderScene(World& world)
    : motion_(world.motion()), particleReader_(motion_.addReader()), cells_(world.engine().find<Cells>()) {
  if (Resources* resources = world.engine().find<Resources>())
    batches_.setMaterialSource([resources](const std::string& path) { return resources->load<Material>(path); });
  if (cells_) cells_->addListener(batches_);
}

RenderScene::~RenderScene() {
  // batches_ is destroyed with this object, so the cells must drop it as a listener first.
  if (cells_) cells_->removeListener(batches_);
}

bool RenderScene::batchable(const MeshRenderer& r) {
  return r.mesh() && r.mesh()->isUnitCube() && r.sharedMaterial();
}

void RenderScene::add(MeshRenderer& r) {
  assert(r.renderSlot().state == RenderSlot::State::none);
  const uint64_t version = transformChainVersion(r.transform());
  // Renderers are taken to stand still until seen moving: a scene's blocks are batched at once.
  if (batchable(r)) batches_.add(r, version);
  else addSingle(r, version);
}

void RenderScene::remove(MeshRenderer& r) {
  switch (r.renderSlot().state) {
    case RenderSlot::State::batched: batches_.remove(r); break;
    case RenderSlot::State::single: removeSingle(r); break;
    case RenderSlot::State::none: break;
  }
}

// Leaves and joins again because the new mesh or material may change whether it can be batched.
// The move count is carried over by hand, so the swap does not shorten the settle delay.
void RenderScene::changed(MeshRenderer& r) {
  const uint8_t moves = r.renderSlot().moves;
  remove(r);
  add(r);
  r.renderSlot().moves = moves;
}

void RenderScene::addSingle(MeshRenderer& r, uint64_t version) {
  RenderSlot& slot = r.renderSlot();
  slot.state = RenderSlot::State::single;
  slot.index = static_cast<uint32_t>(singles_.size());
  slot.transformVersion = version;
  slot.stillFrames = 0;
  singles_.push_back(&r);
}

// Fills the gap with the last entry, so nothing else shifts: removing A from [A, B, C] gives [C,
// B], and C's slot must then say 0. When the renderer is itself the last entry, it is copied onto
// itself and popped.
void RenderScene::removeSingle(MeshRenderer& r) {
  RenderSlot& slot = r.renderSlot();
  assert(singles_[slot.index] == &r);
  MeshRenderer* last = singles_.back();
  singles_[slot.index] = last;
  last->renderSlot().index = slot.index;
  singles_.pop_back();
  slot.state = RenderSlot::State::none;
}

void RenderScene::unbatchIfMoved(MeshRenderer& r) {
  const uint64_t version = transformChainVersion(r.transform());
  if (version == r.renderSlot().transformVersion) return;
  batches_.remove(r);
  addSingle(r, version);
  RenderSlot& slot = r.renderSlot();
  // Counts departures from a chunk, not every move. It stops at 255, since wrapping to 0 would
  // bring the shortest delay back.
  if (slot.moves < 255) ++slot.moves;
}

void RenderScene::settleSingles() {
  // Walk backwards: batching one swaps the last entry into its place.
  for (size_t i = singles_.size(); i-- > 0;) {
    MeshRenderer& r = *singles_[i];
    RenderSlot& slot = r.renderSlot();
    const uint64_t version = transformChainVersion(r.transform());
    if (version != slot.transformVersion) {
      slot.transformVersion = version;
      slot.stillFrames = 0;
      continue;
    }
    if (!batchable(r)) continue;
    // With moves at 1, the 60th still frame in a row batches it. A move before that restarts the
    // count.
    if (++slot.stillFrames < settleThreshold(slot)) continue;
    removeSingle(r);
    batches_.add(r, version);
  }
}

void RenderScene::followMoves() {
  if (!viewReader_) {
    // Renderers took their pose when they joined; anything may have moved since.
    viewReader_ = motion_.addReader();
    return unbatchAllMoved();
  }
  // When the journal cannot give this reader its moves, read() returns false and every batched
  // renderer is checked instead.
  if (!motion_.read(*viewReader_, [&](GameObject& o) { unbatchMoved(o); })) unbatchAllMoved();
}

// A move carries the object's children: every batched renderer under it leaves its chunk.
void RenderScene::unbatchMoved(GameObject& root) {
  // Walks the subtree with an explicit stack. An object reached twice, through its own move and
  // its parent's, does no harm: after the first visit its renderer is single and is passed over.
  walk_.assign(1, &root);
  while (!walk_.empty()) {
    GameObject& o = *walk_.back();
    walk_.pop_back();
    for (const auto& component : o.components())
      if (auto* r = dynamic_cast<MeshRenderer*>(component.get()); r && r->renderSlot().state == RenderSlot::State::batched)
        unbatchIfMoved(*r);
    for (Transform* child : o.transform().children()) walk_.push_back(&child->gameObject());
  }
}

void RenderScene::unbatchAllMoved() {
  for (size_t c = 0; c < batches_.chunkCount(); ++c) {
    Chunk& chunk = batches_.chunk(static_cast<uint32_t>(c));
    // A removal swaps the last member into the gap: walk backwards.
    for (size_t i = chunk.members.size(); i-- > 0;) unbatchIfMoved(*chunk.members[i]);
  }
}

// Call it once per frame, as stillFrames counts calls. A renderer unbatched here is already
// counted by the settle pass, but its delay is too long for it to go straight back.
void RenderScene::beginFrame() {
  followMoves();
  settleSingles();
}

void RenderScene::collect(const View& view, std::vector<Chunk*>& chunks, std::vector<MeshRenderer*>& singles) {
  chunks.clear();
  singles.clear();
  // Repeated for each view, so that moves made since beginFrame() are not drawn from an outdated
  // chunk.
  followMoves();
  std::vector<Chunk*> candidates;
  batches_.beginPass();
  batches_.collectVisible(view.frustum, candidates);
  for (Chunk* chunk : candidates) {
    batches_.refresh(*chunk);
    // Checked after refresh(), when the groups are up to date; a chunk without any has nothing to
    // draw.
    if (!chunk->groups.empty()) chunks.push_back(chunk);
  }
  for (MeshRenderer* r : singles_) {
    // Renderers without a mesh or material are kept in singles_ too, and the bounds below need the
    // mesh.
    if (!r->mesh() || !r->sharedMaterial()) continue;
    if (view.frustum.intersects(transformBounds(r->mesh()->bounds(), r->transform().localToWorld()))) singles.push_back(r);
  }
}

void RenderScene::add(Camera& camera) { cameras_.push_back(&camera); }
void RenderScene::remove(Camera& camera) { eraseOne(cameras_, &camera); }

std::vector<Camera*> RenderScene::cameras() const {
  std::vector<Camera*> ordered = cameras_;
  // The stable sort keeps cameras of equal depth in the order they joined: depths 1, 0, 1 come out
  // as second, first, third.
  std::stable_sort(ordered.begin(), ordered.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return ordered;
}

void RenderScene::add(Light& light) { lights_.push_back(&light); }
void RenderScene::remove(Light& light) { eraseOne(lights_, &light); }

void RenderScene::add(ParticleSystem& system) {
  particles_.push_back(&system);
  particleCells_.add(system);
  system.particleSlot().filed = true;
}

// The slot is reset last, because its stepping flag tells whether the system must come off
// stepping_.
void RenderScene::remove(ParticleSystem& system) {
  eraseOne(particles_, &system);
  particleCells_.remove(system);
  ParticleSlot& slot = system.particleSlot();
  if (slot.stepping) eraseOne(stepping_, &system);
  slot = ParticleSlot{};
}

void RenderScene::resume(ParticleSystem& system) {
  ParticleSlot& slot = system.particleSlot();
  if (slot.stepping) return;
  // Only a waiting system has unseen time to make up: left at 10 s with the clock at 12.5 s, it
  // simulates a gap of 2.5 s. A dead one simply starts from the present clock.
  if (slot.waiting) system.catchUp(static_cast<float>(particleClock_ - slot.simulatedTo), lastParticleStep_);
  slot.waiting = false;
  slot.simulatedTo = particleClock_;
  slot.stepping = true;
  stepping_.push_back(&system);
}

// The order matters: the step number goes up before cameras stamp it, systems are refiled before
// the views look for them, and marking comes before stepping, which reads the stamps. As steps
// start at 1, a fresh slot's seenStep of 0 never passes for seen.
void RenderScene::advanceParticles(float dt) {
  particleClock_ += dt;
  lastParticleStep_ = dt;
  ++particleStep_;
  refileMovedParticles();
  markSeenParticles();
  // advance() runs no game code, so the lists cannot change under the walk.
  std::vector<ParticleSystem*> walking;
  // stepParticle() puts back those that go on, so stepping_ is rebuilt in the same order while the
  // old list is walked.
  walking.swap(stepping_);
  for (ParticleSystem* p : walking) stepParticle(*p, dt);
}

// Systems that died go off the list until played again; those out of view that can wait, until
// seen again.
void RenderScene::stepParticle(ParticleSystem& p, float dt) {
  ParticleSlot& slot = p.particleSlot();
  // Without cameras nothing counts as unseen, so every live system on the list advances.
  const bool unseen = !cameras_.empty() && slot.seenStep != particleStep_;
  if (!p.isAlive() || (unseen && p.emitsForEver())) {
    slot.stepping = false;
    // A dead system does not wait, so coming into view does not put it back on the list; resume()
    // does.
    slot.waiting = p.isAlive();
    return;
  }
  // Just seen again after waiting: its unseen time first, in steps like this one.
  const float behind = static_cast<float>(particleClock_ - slot.simulatedTo);
  // A system stepped last time is behind by just dt, and the factor 1.5 leaves room for rounding.
  // At 3 s behind with dt 0.1, catchUp() covers 2.9 s and advance() the last 0.1 s.
  if (behind > dt * 1.5f) p.catchUp(behind - dt, dt);
  p.advance(dt);
  slot.simulatedTo = particleClock_;
  stepping_.push_back(&p);
}

void RenderScene::refileMovedParticles() {
  auto refile = [&](GameObject& root) {
    walk_.assign(1, &root);
    while (!walk_.empty()) {
      GameObject& o = *walk_.back();
      walk_.pop_back();
      for (const auto& component : o.components())
        if (auto* p = dynamic_cast<ParticleSystem*>(component.get()); p && p->particleSlot().filed) particleCells_.moved(*p);
      for (Transform* child : o.transform().children()) walk_.push_back(&child->gameObject());
    }
  };
  // A true result means the moved objects were all handed to refile; otherwise every system is
  // refiled.
  if (motion_.read(particleReader_, refile)) return;
  for (ParticleSystem* p : particles_) particleCells_.moved(*p);
}

void RenderScene::markSeenParticles() {
  for (Camera* camera : cameras_) {
    if (!camera->isActiveAndEnabled()) continue;
    seen_.clear();
    particleCells_.collect(viewOf(*camera, camera->screenSize()).frustum, seen_);
    for (ParticleSystem* p : seen_) {
      ParticleSlot& slot = p->particleSlot();
      slot.seenStep = particleStep_;
      if (!slot.waiting) continue;
      // Clearing the flag keeps a second camera from listing the system twice. simulatedTo stays
      // as it was, so that stepParticle() can measure the gap.
      slot.waiting = false;
      slot.stepping = true;
      stepping_.push_back(p);
    }
  }
}

size_t RenderScene::bookkeepingBytes() const {
  return batches_.bookkeepingBytes() + singles_.capacity() * sizeof(MeshRenderer*) +
         rendererCount() * sizeof(RenderSlot);
}

}  // namespace engine
