#pragma once
// A small world with physics, and builders for the objects the tests need.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

using engine::Vec3;

// Writes every trigger event its object receives into a shared log, as "object+other" or
// "object-other".
class TriggerLog : public engine::Component {
 public:
  explicit TriggerLog(std::vector<std::string>* log = nullptr) : log_(log) {}
  void onTriggerEnter(engine::Collider& other) override { record('+', other); }
  void onTriggerExit(engine::Collider& other) override { record('-', other); }

 private:
  void record(char sign, engine::Collider& other) {
    if (log_) log_->push_back(gameObject().name() + sign + other.gameObject().name());
  }
  std::vector<std::string>* log_;
};

class PhysicsFixture : public ::testing::Test {
 protected:
  // Declared first: the engine's teardown still reports exits into it.
  std::vector<std::string> log;
  engine::Engine engine{7};
  engine::Physics& physics = engine::installPhysics(engine);
  engine::World& world = engine.world();

  engine::GameObject& block(const Vec3& at, const std::string& name = "Stone Block", int layer = 8) {
    engine::GameObject& o = world.create(name);
    o.transform().setPosition(at);
    o.setLayer(layer);
    o.addComponent<engine::BoxCollider>();
    world.awaken(o);
    return o;
  }

  // A row of blocks from x0 to x1 (inclusive) at height y.
  void floor(int x0, int x1, float y) {
    for (int x = x0; x <= x1; ++x) block(Vec3(x, y, 0));
  }

  engine::GameObject& trigger(const Vec3& at, const Vec3& size, const std::string& name = "Trigger") {
    engine::GameObject& o = world.create(name);
    o.transform().setPosition(at);
    auto& box = o.addComponent<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = true;
    o.addComponent<TriggerLog>(&log);
    world.awaken(o);
    return o;
  }

  // A character whose pivot is at its feet: capsule 0.6 wide and 1.8 tall above the pivot.
  engine::CharacterController& character(const Vec3& feet, const std::string& name = "Character") {
    engine::GameObject& o = world.create(name);
    o.transform().setPosition(feet);
    auto& c = o.addComponent<engine::CharacterController>();
    c.radius = 0.3f;
    c.height = 1.8f;
    c.centre = Vec3(0, 0.9f, 0);
    o.addComponent<TriggerLog>(&log);
    world.awaken(o);
    return c;
  }

  // Runs whole frames in the frame loop's order.
  void frames(int count, float dt = 0.02f) {
    for (int i = 0; i < count; ++i) {
      engine.time().deltaTime = dt;
      physics.step(dt);
      world.runStart();
      world.runFrame();
      engine.routines().resumeDue();
      world.endFrame(engine.time().time);
      engine.time().time += dt;
      ++engine.time().frameCount;
    }
  }
};

}  // namespace physics_test
