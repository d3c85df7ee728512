/*
 * Checks how bodies answer to forces, torque, gravity, transform changes and being switched off
 * and on. Most tests make a body with the helper and advance physics by single ticks, so the
 * expected velocities follow from one fixed step of 0.02. The later ones drive step with varying
 * frame times, first to count the ticks it makes of them, then to run a whole scene twice and
 * compare the final positions exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

class RigidbodyTest : public PhysicsFixture {
 protected:
  engine::Rigidbody& body(const Vec3& at, float mass = 1, bool gravity = true, const std::string& name = "Body") {
    engine::GameObject& o = world.create(name);
    o.transform().setPosition(at);
    auto& rb = o.addComponent<engine::Rigidbody>();
    rb.mass = mass;
    rb.useGravity = gravity;
    // Without angular drag a spin can be compared with the plain product of torque and step.
    rb.angularDrag = 0;
    o.addComponent<engine::BoxCollider>();
    // Mass and gravity are set before this, so they are in place when the body joins physics.
    world.awaken(o);
    return rb;
  }
  static constexpr float dt = 0.02f;
};

TEST_F(RigidbodyTest, ForceActsForOneStep) {
  struct Case {
    float mass;
    bool gravity;
  };
  const Case cases[] = {{1, false}, {2, false}, {1, true}};
  float x = 0;
  for (const Case& c : cases) {
    engine::Rigidbody& rb = body(Vec3(x, 10, 0), c.mass, c.gravity);
    x += 10;
    rb.addForce(Vec3(10, 20, 0));
    physics.tick();
    // For mass 1 with gravity, x gains 10 × 0.02 = 0.2 and y gains 0.4 - 0.1962 = 0.2038. Mass 2
    // halves the part that comes from the force but would not change the part from gravity.
    const Vec3 expected = Vec3(10, 20, 0) / c.mass * dt + (c.gravity ? Vec3(0, -9.81f, 0) * dt : Vec3(0));
    EXPECT_NEAR(rb.velocity().x, expected.x, 1e-4f) << c.mass;
    EXPECT_NEAR(rb.velocity().y, expected.y, 1e-4f) << c.mass;
    // x has already moved on to the next case, so x - 10 is where this body started. It travels by
    // the new velocity: 0.2 × 0.02 = 0.004 for mass 1.
    EXPECT_NEAR(rb.transform().position().x - (x - 10), expected.x * dt, 1e-5f);
    if (!c.gravity) {
      physics.tick();
      EXPECT_NEAR(rb.velocity().x, expected.x, 1e-4f) << "the force is spent";
    }
  }
}

TEST_F(RigidbodyTest, TorqueSpinsAboutItsAxis) {
  engine::Rigidbody& rb = body(Vec3(0, 10, 0), 1, false);
  rb.addTorque(Vec3(0, 0, 3));
  physics.tick();
  const Vec3 w = rb.angularVelocity();
  EXPECT_NEAR(w.x, 0, 1e-5f);
  EXPECT_NEAR(w.y, 0, 1e-5f);
  // A unit cube of unit mass: inertia 1/6, so the spin is 6 × torque × step.
  EXPECT_NEAR(w.z, 6 * 3 * dt, 0.05f * 6 * 3 * dt);
  for (int i = 0; i < 10; ++i) physics.tick();
  EXPECT_NE(rb.transform().rotation(), engine::Quat(1, 0, 0, 0));
}

TEST_F(RigidbodyTest, SpinStopsAtItsCapWhateverTheTorque) {
  struct Case {
    float cap;
    Vec3 torque;
    float spin;  // expected after one step
  };
  // A unit cube of unit mass turns at 6 × torque × step; the cap cuts only what is beyond it.
  const Case cases[] = {{7, Vec3(0, 0, 3), 6 * 3 * dt}, {0.1f, Vec3(0, 0, 3), 0.1f}, {2, Vec3(0, 30, 40), 2}};
  float x = 0;
  for (const Case& c : cases) {
    engine::Rigidbody& rb = body(Vec3(x, 10, 0), 1, false);
    x += 10;
    rb.maxAngularVelocity = c.cap;
    rb.addTorque(c.torque);
    physics.tick();
    EXPECT_NEAR(glm::length(rb.angularVelocity()), c.spin, 0.05f * c.spin) << c.cap;
    // The cap must shorten the spin as a vector; cutting each component by itself could tilt the
    // axis.
    EXPECT_NEAR(glm::dot(glm::normalize(rb.angularVelocity()), glm::normalize(c.torque)), 1, 1e-4f) << "same axis";
  }
}

TEST_F(RigidbodyTest, FallsOntoBlocksAndRests) {
  floor(-3, 3, 0);
  engine::Rigidbody& rb = body(Vec3(0.2f, 4, 0));
  for (int i = 0; i < 300; ++i) physics.tick();
  // Floor top at 0.5 plus half the cube puts the resting centre at y = 1.
  EXPECT_NEAR(rb.transform().position().y, 1.0f, 0.05f);
  EXPECT_NEAR(glm::length(rb.velocity()), 0, 0.05f);
}

TEST_F(RigidbodyTest, SettingTheTransformMovesTheBody) {
  engine::Rigidbody& rb = body(Vec3(0, 10, 0), 1, false);
  rb.transform().setPosition(Vec3(5, 5, 5));
  physics.tick();
  EXPECT_NEAR(rb.transform().position().x, 5, 1e-5f);
  auto hit = physics.raycast(Vec3(5, 20, 5), Vec3(0, -1, 0));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &rb.gameObject());
}

TEST_F(RigidbodyTest, SwitchingTheBodyOffLeavesItsColliderWhereItIs) {
  engine::Rigidbody& rb = body(Vec3(0, 10, 0));
  for (int i = 0; i < 10; ++i) physics.tick();
  const float y = rb.transform().position().y;
  EXPECT_LT(y, 10);
  // Only the body goes. The collider stays live with no body attached, so it stops falling but
  // rays still meet it, half a unit above the stored height.
  rb.setEnabled(false);
  auto* box = rb.gameObject().getComponent<engine::BoxCollider>();
  EXPECT_TRUE(box->isLive());
  EXPECT_FALSE(box->attachedRigidbody());
  for (int i = 0; i < 10; ++i) physics.tick();
  EXPECT_EQ(rb.transform().position().y, y);
  auto hit = physics.raycast(Vec3(0, 20, 0), Vec3(0, -1, 0));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, y + 0.5f, 1e-3f);
  // Back on, it falls on from there.
  rb.setEnabled(true);
  EXPECT_EQ(box->attachedRigidbody(), &rb);
  physics.tick();
  EXPECT_LT(rb.transform().position().y, y);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesOthers) {
  floor(-3, 3, 0);
  engine::Rigidbody& pusher = body(Vec3(-2, 1, 0), 1, false, "Pusher");
  pusher.isKinematic = true;
  // The helper has already awakened the object as a dynamic body, so it is switched off and on to
  // start again as kinematic.
  pusher.setEnabled(false);
  pusher.setEnabled(true);
  engine::Rigidbody& crate = body(Vec3(0, 1, 0), 1, true, "Crate");
  for (int i = 0; i < 60; ++i) {
    pusher.transform().setPosition(pusher.transform().position() + Vec3(0.05f, 0, 0));
    physics.tick();
  }
  // 60 moves of 0.05 carry the pusher 3 units, from -2 to 1. Its leading face is then at 1.5, and
  // the crate's centre must have been pushed past that.
  EXPECT_NEAR(pusher.transform().position().x, 1, 1e-4f);
  EXPECT_GT(crate.transform().position().x, 1.5f);
}

TEST_F(RigidbodyTest, FixedStepsFollowTheFrameTimes) {
  struct Case {
    const char* name;
    std::vector<float> frames;
    uint64_t ticks;
  };
  // Whole steps of 0.02 are taken and the rest is kept: 0.05 gives two and leaves 0.01, which the
  // next 0.01 completes to a third. The frame of 0.5 would be 25 steps but is held to 5.
  const Case cases[] = {
      {"one step per frame", {0.02f, 0.02f, 0.02f}, 3},
      {"half steps", {0.01f, 0.01f, 0.01f}, 1},
      {"60 Hz frames", std::vector<float>(60, 1.0f / 60), 50},
      {"a long frame is capped", {0.5f}, 5},
      {"remainders carry over", {0.05f, 0.01f}, 3},
  };
  for (const Case& c : cases) {
    // A fresh engine for each case, so that no leftover time or tick count carries into the next.
    engine::Engine e;
    engine::Physics& p = engine::installPhysics(e);
    for (float f : c.frames) p.step(f);
    EXPECT_EQ(p.tickCount(), c.ticks) << c.name;
  }
}

// A scene with bodies pushed by seeded random forces, falling onto blocks, and a walking
// character; returns every final position.
std::vector<Vec3> scriptedRun(uint64_t seed) {
  engine::Engine e(seed);
  engine::Physics& p = engine::installPhysics(e);
  engine::World& w = e.world();
  for (int x = -10; x <= 10; ++x) {
    engine::GameObject& b = w.create("Stone Block");
    b.transform().setPosition(Vec3(x, 0, 0));
    b.addComponent<engine::BoxCollider>();
    w.awaken(b);
  }
  std::vector<engine::Rigidbody*> bodies;
  for (int i = 0; i < 6; ++i) {
    engine::GameObject& o = w.create("Pickup");
    o.transform().setPosition(Vec3(i - 3, 2 + 0.5f * i, 0));
    o.transform().setLocalScale(Vec3(0.3f));
    auto& rb = o.addComponent<engine::Rigidbody>();
    o.addComponent<engine::BoxCollider>();
    w.awaken(o);
    // Draws come from the engine's own seeded generator, so the same seed must give the same
    // pushes in the same order.
    rb.addForce(Vec3(e.random().range(-30.0f, 30.0f), e.random().range(10.0f, 30.0f), 0));
    rb.addTorque(Vec3(0, e.random().range(10.0f, 30.0f), e.random().range(10.0f, 30.0f)));
    bodies.push_back(&rb);
  }
  engine::GameObject& hero = w.create("Character");
  hero.transform().setPosition(Vec3(-5, 0.52f, 0));
  auto& c = hero.addComponent<engine::CharacterController>();
  c.radius = 0.3f;
  c.height = 1.8f;
  c.centre = Vec3(0, 0.9f, 0);
  w.awaken(hero);
  // Uneven frames make step carry remainders, so some frames run a different number of ticks than
  // others. The character moves by the frame time, not by ticks.
  const float frameTimes[] = {1.0f / 60, 1.0f / 30, 0.02f, 0.013f};
  for (int i = 0; i < 240; ++i) {
    const float dt = frameTimes[i % 4];
    p.step(dt);
    c.move(Vec3(2 * dt, -0.1f * dt, 0));
  }
  std::vector<Vec3> positions;
  for (auto* rb : bodies) positions.push_back(rb->transform().position());
  positions.push_back(hero.transform().position());
  return positions;
}

TEST(RigidbodyDeterminism, TheSameRunTwiceGivesTheSamePositions) {
  const std::vector<Vec3> first = scriptedRun(42);
  const std::vector<Vec3> second = scriptedRun(42);
  ASSERT_EQ(first.size(), second.size());
  // Compared exactly, with no tolerance: any difference in the order of work between the runs may
  // show up in the last bits.
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
  // The bodies did move: the run is not trivially still.
  EXPECT_NE(first[0], Vec3(-3, 2, 0));
}

}  // namespace
}  // namespace physics_test
