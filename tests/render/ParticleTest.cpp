/*
 * Steps particle systems by hand and checks how many particles live, where they fly and which
 * systems the scene steps at all. The system() helper sets up and awakens an emitter, advance()
 * drives the scene in small fixed steps, and stepped() asks the scene whether its latest step
 * included a given system. Expected counts follow from the helper's rate of 10 per second and
 * lifetime of 0.48 seconds, so changing either breaks the numbers in the tests.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "render/RenderFixture.h"

namespace render_tests {
namespace {

class ParticleTest : public RenderFixture {
 protected:
  engine::ParticleSystem& system(bool playOnAwake = true, int seed = 0, const engine::Vec3& at = {0, 0, 0}) {
    engine::GameObject& o = engine().world().create("Sparks");
    o.transform().setPosition(at);
    auto& p = o.addComponent<engine::ParticleSystem>();
    // These fields are set before awaken(), which starts the system if playOnAwake is true.
    p.playOnAwake = playOnAwake;
    p.seed = seed;
    p.rate = 10;
    // Lies between two steps of 0.05 (0.45 and 0.50), so rounding does not decide whether a
    // particle has expired.
    p.lifetime = 0.48f;
    engine().world().awaken(o);
    return p;
  }
  // The frame's animation step, as the frame loop runs it.
  void advance(float seconds, float dt = 0.05f) {
    // The small margin absorbs float rounding: 0.3 takes six steps of 0.05, even if their sum
    // falls just short of 0.3. Times that are no multiple of dt round up to a whole step.
    for (float t = 0; t < seconds - 1e-4f; t += dt) scene().advanceParticles(dt);
  }
};

TEST_F(ParticleTest, EmitsWhilePlayingAndLetsParticlesLiveOut) {
  auto& p = system();
  EXPECT_TRUE(p.isPlaying()) << "playOnAwake";
  advance(0.3f);
  EXPECT_EQ(p.particles().size(), 3u);
  advance(0.7f);
  // Ten were emitted in one second, but only those aged about 0, 0.1, 0.2, 0.3 and 0.4 are younger
  // than 0.48.
  EXPECT_EQ(p.particles().size(), 5u) << "10 per second living about half a second";

  p.stop();
  EXPECT_FALSE(p.isPlaying());
  EXPECT_TRUE(p.isAlive());
  // Longer than one lifetime, so even a particle emitted just before the stop is gone.
  advance(0.5f);
  EXPECT_TRUE(p.particles().empty());
  EXPECT_FALSE(p.isAlive());
}

TEST_F(ParticleTest, ABurstAndAFixedDuration) {
  // Awakened without playing, so that burst, loop and duration are in place before play().
  auto& p = system(false);
  EXPECT_FALSE(p.isPlaying());
  p.burst = 7;
  p.loop = false;
  p.duration = 0.2f;
  p.play();
  EXPECT_EQ(p.particles().size(), 7u);
  advance(0.25f);
  EXPECT_FALSE(p.isPlaying()) << "a non-looping system ends after its duration";
  // The 7 of the burst plus 10 per second for 0.2 seconds, which is 2; after 0.25 seconds none has
  // expired yet.
  EXPECT_EQ(p.particles().size(), 9u);
}

TEST_F(ParticleTest, ParticlesFlyAlongTheUpAxisWithinTheCone) {
  auto& p = system();
  p.spread = 10;
  p.speed = 2;
  p.transform().setPosition({1, 2, 3});
  advance(0.1f, 0.1f);
  ASSERT_FALSE(p.particles().empty());
  for (const auto& particle : p.particles()) {
    EXPECT_NEAR(glm::length(particle.velocity), 2, 1e-4);
    // Dividing y by the speed of 2 gives the cosine of the angle to the up axis, which must be at
    // least cos 10°, about 0.985.
    EXPECT_GE(particle.velocity.y / 2, std::cos(glm::radians(10.0f)) - 1e-4);
  }
}

TEST_F(ParticleTest, DrawsAreReproducibleAndLeaveTheGamesRandomNumbersAlone) {
  // One number is drawn before the particles and one after. The reference, seeded with 0 like the
  // engine's generator, draws the same two, so a particle taking one in between would shift the
  // second.
  engine().random().range(0.0f, 1.0f);
  auto& a = system(true, 42);
  auto& b = system(true, 42);
  a.spread = b.spread = 90;
  advance(1);
  ASSERT_EQ(a.particles().size(), b.particles().size());
  for (size_t i = 0; i < a.particles().size(); ++i) EXPECT_EQ(a.particles()[i].velocity, b.particles()[i].velocity);

  // The game's generator continues as if no particle had been drawn.
  engine::Random reference(0);
  reference.range(0.0f, 1.0f);
  EXPECT_EQ(engine().random().range(0.0f, 1.0f), reference.range(0.0f, 1.0f));
}

TEST_F(ParticleTest, ADeactivatedSystemStopsAndClears) {
  auto& p = system();
  advance(0.3f);
  p.gameObject().setActive(false);
  EXPECT_FALSE(p.isAlive());
  advance(0.3f);
  EXPECT_TRUE(p.particles().empty()) << "no longer advanced";
  p.gameObject().setActive(true);
  EXPECT_TRUE(p.isPlaying()) << "plays on awake again";
}

bool stepped(engine::RenderScene& scene, const engine::ParticleSystem& p) {
  const auto& list = scene.steppedParticles();
  return std::find(list.begin(), list.end(), &p) != list.end();
}

// A looping system out of every camera's view waits; when seen again it shows what a system
// that ran all along would: a lifetime's worth of particles near its emitter.
TEST_F(ParticleTest, ALoopingSystemOutOfViewWaitsAndLooksTheSameWhenSeen) {
  engine::Camera& camera = sideCamera({0, 0, -10}, 3.6f);
  auto& near = system(true, 1);
  auto& far = system(true, 2, {500, 0, 0});
  advance(1);
  EXPECT_EQ(near.particles().size(), 5u);
  EXPECT_TRUE(stepped(scene(), near));
  EXPECT_FALSE(stepped(scene(), far)) << "out of view";
  EXPECT_TRUE(far.isPlaying()) << "waiting is not stopping";

  camera.transform().setPosition({500, 0, -10});
  // A single step of 0.05 emits at most one particle at this rate, so the four or five below show
  // that the time spent waiting was made up.
  advance(0.05f);
  EXPECT_TRUE(stepped(scene(), far));
  // 10 a second living about half a second: 4 or 5, as the emission's phase falls.
  EXPECT_NEAR(static_cast<double>(far.particles().size()), 4.5, 0.5);
  for (const auto& particle : far.particles()) {
    EXPECT_LT(particle.age, far.lifetime);
    EXPECT_LT(glm::distance(particle.position, engine::Vec3(500, 0, 0)), far.reach());
  }
  EXPECT_FALSE(stepped(scene(), near)) << "left behind in turn";
}

TEST_F(ParticleTest, OnlySystemsThatEmitForEverWaitAndAStopCountsFromNow) {
  sideCamera({0, 0, -10}, 3.6f);
  auto& burst = system(false, 3, {500, 0, 0});
  burst.loop = false;
  burst.duration = 0.3f;
  burst.play();
  advance(0.2f);
  // Stepped although out of view, because its end after 0.3 seconds has to come on time.
  EXPECT_TRUE(stepped(scene(), burst)) << "it ends by itself: it runs out of view too";
  advance(0.2f);
  EXPECT_FALSE(burst.isPlaying());

  auto& endless = system(true, 4, {-500, 0, 0});
  advance(1);
  EXPECT_FALSE(stepped(scene(), endless));
  endless.stop();
  // No step runs between stop() and this check, so stop() itself has to fill in the particles.
  EXPECT_NEAR(static_cast<double>(endless.particles().size()), 4.5, 0.5) << "stopped as after running all along";
  EXPECT_TRUE(stepped(scene(), endless)) << "its particles live out";
  advance(0.5f);
  EXPECT_FALSE(endless.isAlive());
  EXPECT_FALSE(stepped(scene(), endless));
}

}  // namespace
}  // namespace render_tests
