/*
 * Simulates particles on the CPU: each step ages and moves the living ones, drops the expired and
 * then emits what the rate has made due. The calls that start, stop or clear a system first let
 * the render scene resume it, so earlier time is settled under the old state. After a long gap,
 * catchUp replays only the last stretch that can still show.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderScene.h"

namespace engine {

void ParticleSystem::play() {
  // Brought up to date first: a change takes effect from now.
  if (scene_) scene_->resume(*this);
  // Seeded on the first play only; later plays continue the same random sequence.
  if (state_ == 0) {
    // xorshift must not start at 0.
    const uint64_t s = seed != 0 ? static_cast<uint64_t>(seed) : gameObject().order() + 1;
    state_ = static_cast<uint32_t>(s * 2654435761u) | 1u;
  }
  playing_ = true;
  elapsed_ = 0;
  owed_ = 0;
  emit(burst);
}

void ParticleSystem::stop() {
  if (scene_) scene_->resume(*this);
  playing_ = false;
}

void ParticleSystem::clear() {
  if (scene_) scene_->resume(*this);
  playing_ = false;
  particles_.clear();
}

float ParticleSystem::random01() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits fit a float exactly, so the result is at least 0 and always below 1.
  return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::emit(int count) {
  const Transform& t = transform();
  const Vec3 origin = t.position();
  const Quat rotation = t.rotation();
  const float maxTilt = glm::radians(std::clamp(spread, 0.0f, 180.0f));
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // Uniform over the spherical cap around the up axis.
    const float cosTilt = 1 - random01() * (1 - std::cos(maxTilt));
    // Rounding can push the difference slightly below 0, which would make the root NaN.
    const float sinTilt = std::sqrt(std::max(0.0f, 1 - cosTilt * cosTilt));
    const float turn = random01() * glm::two_pi<float>();
    const Vec3 local(sinTilt * std::cos(turn), cosTilt, sinTilt * std::sin(turn));
    particles_.push_back({origin, rotation * local * speed, 0, lifetime});
  }
}

void ParticleSystem::advance(float dt) {
  const Vec3 fall(0, -9.81f * gravity * dt, 0);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += fall;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  elapsed_ += dt;
  // Fractions carry over between steps: at rate 10 and dt 0.25, 2.5 are owed, 2 are emitted and
  // 0.5 stays, so the next step emits 3. Particles refused by maxParticles are not owed again.
  owed_ += rate * dt;
  const int due = static_cast<int>(owed_);
  owed_ -= static_cast<float>(due);
  emit(due);
  if (!loop && elapsed_ >= duration) playing_ = false;
}

void ParticleSystem::catchUp(float gap, float step) {
  // Written as negations so that NaN is turned away too.
  if (!(gap > 0) || !(step > 0)) return;
  // Particles born more than a lifetime ago are gone whatever happened to them: a lifetime in
  // whole steps, and the one before it, give what a system that ran all along shows.
  const float lastLife = (std::ceil(std::max(lifetime, 0.0f) / step) + 1) * step;
  const float window = std::min(gap, lastLife);
  if (gap > window) {
    particles_.clear();
    elapsed_ += gap - window;
    if (!loop && elapsed_ >= duration) playing_ = false;
  }
  // The tolerance of a thousandth of a step keeps rounding in the sum from adding a sliver of a
  // step at the end.
  for (float done = 0; done < window - step * 1e-3f; done += step) advance(std::min(step, window - done));
}

float ParticleSystem::reach() const {
  const float life = std::max(lifetime, 0.0f);
  // Adds flight, fall and size as if all pointed the same way: speed 2, lifetime 1, gravity 1 and
  // size 0.5 give 2 + 4.905 + 0.5 = 7.405.
  return std::abs(speed) * life + 0.5f * 9.81f * std::abs(gravity) * life * life + std::abs(size);
}

Colour ParticleSystem::colourAt(const Particle& p) const {
  // Without an end colour, particles keep their hue and fade to alpha 0.
  const Colour end = endColour.value_or(Colour{colour.r, colour.g, colour.b, 0});
  return lerp(colour, end, p.lifetime > 0 ? p.age / p.lifetime : 1);
}

void ParticleSystem::onEnable() {
  scene_ = engine().find<RenderScene>();
  // Added before play, which already calls on the scene.
  if (scene_) scene_->add(*this);
  if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
  // Clearing comes first, while the scene still lists this system, because clear calls resume on
  // it.
  clear();
  if (scene_) scene_->remove(*this);
  scene_ = nullptr;
}

}  // namespace engine
