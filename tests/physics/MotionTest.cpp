// Colliders follow whatever moves them: the character controller, a rigid body, their own
// transform, or a transform above them. Triggers then enter and exit exactly once, and rays see
// the collider where it is now.
#include <gtest/gtest.h>

#include <functional>

#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using Log = std::vector<std::string>;

// Runs a function in its object's frame hook: the way game code moves things.
class Driver : public engine::Component {
 public:
  std::function<void(engine::GameObject&)> step;
  void onFrame() override {
    if (step) step(gameObject());
  }
};

class MotionTest : public PhysicsFixture {
 protected:
  Driver& drive(engine::GameObject& o, std::function<void(engine::GameObject&)> step) {
    auto& d = o.addComponent<Driver>();
    d.step = std::move(step);
    return d;
  }

  engine::GameObject& parentOf(engine::GameObject& child, const Vec3& at, const std::string& name) {
    engine::GameObject& p = world.create(name);
    p.transform().setPosition(at);
    child.transform().setParent(&p.transform());
    return p;
  }

  engine::GameObject& sphere(engine::GameObject* parent, const Vec3& local, const std::string& name) {
    engine::GameObject& o = world.create(name, parent ? &parent->transform() : nullptr);
    o.transform().setLocalPosition(local);
    o.addComponent<engine::SphereCollider>().radius = 0.5f;
    return o;
  }
};

// Each case moves something across a trigger pad standing on the ground and out the other side.
TEST_F(MotionTest, TriggersEnterAndExitOnceWhateverMovesTheMover) {
  struct Case {
    const char* name;
    // Builds the mover (whose collider meets the pad) at x0 and sets it going right; returns the
    // name the pad sees it by.
    std::function<std::string(float x0)> start;
  };
  const Case cases[] = {
      {"character controller",
       [this](float x0) {
         auto& c = character(Vec3(x0, 0.52f, 0), "Walker");
         drive(c.gameObject(), [](engine::GameObject& o) {
           o.getComponent<engine::CharacterController>()->move(Vec3(0.1f, -0.01f, 0));
         });
         return std::string("Walker");
       }},
      {"rigid body",
       [this](float x0) {
         engine::GameObject& o = world.create("Crate");
         o.transform().setPosition(Vec3(x0, 1.5f, 0));
         o.transform().setLocalScale(Vec3(0.5f));
         auto& rb = o.addComponent<engine::Rigidbody>();
         rb.useGravity = false;
         o.addComponent<engine::BoxCollider>();
         o.addComponent<TriggerLog>(&log);
         world.awaken(o);
         rb.setVelocity(Vec3(5, 0, 0));
         return std::string("Crate");
       }},
      {"kinematic body moved by its transform",
       [this](float x0) {
         engine::GameObject& o = world.create("Lift");
         o.transform().setPosition(Vec3(x0, 1.5f, 0));
         o.transform().setLocalScale(Vec3(0.5f));
         o.addComponent<engine::Rigidbody>().isKinematic = true;
         o.addComponent<engine::BoxCollider>();
         o.addComponent<TriggerLog>(&log);
         drive(o, [](engine::GameObject& g) { g.transform().setPosition(g.transform().position() + Vec3(0.1f, 0, 0)); });
         world.awaken(o);
         return std::string("Lift");
       }},
      {"body carried by its parent's transform",
       [this](float x0) {
         engine::GameObject& o = world.create("Passenger");
         o.transform().setLocalScale(Vec3(0.5f));
         o.addComponent<engine::Rigidbody>().isKinematic = true;
         o.addComponent<engine::BoxCollider>();
         o.addComponent<TriggerLog>(&log);
         engine::GameObject& cart = parentOf(o, Vec3(x0, 1.5f, 0), "Cart");
         drive(cart, [](engine::GameObject& g) { g.transform().setPosition(g.transform().position() + Vec3(0.1f, 0, 0)); });
         world.awaken(cart);
         return std::string("Passenger");
       }},
      {"body carried by its grandparent's rotation",
       [this](float x0) {
         // An arm of length 3 swung through the pad by the hub it hangs from.
         engine::GameObject& o = world.create("Bob");
         o.transform().setLocalScale(Vec3(0.5f));
         o.addComponent<engine::Rigidbody>().isKinematic = true;
         o.addComponent<engine::BoxCollider>();
         o.addComponent<TriggerLog>(&log);
         engine::GameObject& arm = parentOf(o, Vec3(0, 0, 0), "Arm");
         o.transform().setLocalPosition(Vec3(0, -3, 0));
         engine::GameObject& hub = parentOf(arm, Vec3(x0 + 6, 4.5f, 0), "Hub");
         hub.transform().setLocalRotation(engine::eulerDegrees(Vec3(0, 0, -60)));
         drive(hub, [](engine::GameObject& g) {
           g.transform().setLocalRotation(g.transform().localRotation() * engine::eulerDegrees(Vec3(0, 0, 1.2f)));
         });
         world.awaken(hub);
         return std::string("Bob");
       }},
  };
  float x = 0;
  for (const Case& c : cases) {
    log.clear();
    floor(static_cast<int>(x) - 1, static_cast<int>(x) + 14, 0);
    trigger(Vec3(x + 6, 1.5f, 0), Vec3(1, 2, 1), "Pad");
    const std::string mover = c.start(x);
    x += 40;
    frames(100);
    EXPECT_EQ(log, (Log{"Pad+" + mover, mover + "+Pad", "Pad-" + mover, mover + "-Pad"})) << c.name;
  }
}

// The pad moves instead: pushed by its parent (or grandparent) over a character standing still.
TEST_F(MotionTest, ATriggerCarriedByATransformAboveItFindsAStandingCharacter) {
  for (const int depth : {1, 2}) {
    log.clear();
    const float x = depth * 40.0f;
    floor(static_cast<int>(x) - 1, static_cast<int>(x) + 14, 0);
    character(Vec3(x + 6, 0.52f, 0), "Stander");
    engine::GameObject& pad = trigger(Vec3(0, 0, 0), Vec3(1, 2, 1), "Pad");
    engine::GameObject* top = &parentOf(pad, Vec3(x, 1.5f, 0), "Carrier");
    if (depth == 2) top = &parentOf(*top, Vec3(0, 0, 0), "Carrier's carrier");
    drive(*top, [](engine::GameObject& g) { g.transform().setPosition(g.transform().position() + Vec3(0.1f, 0, 0)); });
    world.awaken(*top);
    frames(30);
    EXPECT_TRUE(log.empty()) << depth;
    frames(70);
    // Each pair reports the collider that joined physics first first.
    EXPECT_EQ(log, (Log{"Stander+Pad", "Pad+Stander", "Stander-Pad", "Pad-Stander"})) << depth;
  }
}

// Rays asked for right after a move, with no physics step in between, see the collider where it
// now is; the blocks around answer as before.
TEST_F(MotionTest, RaysSeeAMovedColliderAtOnceWhateverMovedIt) {
  struct Case {
    const char* name;
    void (*move)(engine::GameObject& ball);
  };
  // The ball hangs 1.5 below its parent, which sits under a grandparent; each case takes the
  // ball 3 higher.
  const Case cases[] = {
      {"its own transform", [](engine::GameObject& o) { o.transform().setPosition(o.transform().position() + Vec3(0, 3, 0)); }},
      {"its parent", [](engine::GameObject& o) {
         engine::Transform& p = *o.transform().parent();
         p.setPosition(p.position() + Vec3(0, 3, 0));
       }},
      {"its grandparent", [](engine::GameObject& o) {
         engine::Transform& g = *o.transform().parent()->parent();
         g.setPosition(g.position() + Vec3(0, 3, 0));
       }},
      {"its parent turning half round",
       [](engine::GameObject& o) { o.transform().parent()->setLocalRotation(engine::eulerDegrees(Vec3(0, 0, 180))); }},
  };
  float x = 0;
  for (const Case& c : cases) {
    const Vec3 at(x, 2, 0);
    x += 20;
    engine::GameObject& grand = world.create("Grand");
    grand.transform().setPosition(at + Vec3(0, 1.5f, 0));
    engine::GameObject& parent = world.create("Parent", &grand.transform());
    engine::GameObject& ball = sphere(&parent, Vec3(0, -1.5f, 0), "Ball");
    world.awaken(grand);
    block(at + Vec3(0, -2, 0), "Below");
    physics.step(0.02f);
    const Vec3 from = at + Vec3(-3, 0, 0);
    auto before = physics.raycast(from, Vec3(1, 0, 0), 6);
    ASSERT_TRUE(before) << c.name;
    EXPECT_EQ(before->object, &ball) << c.name;

    c.move(ball);
    EXPECT_FALSE(physics.raycast(from, Vec3(1, 0, 0), 6)) << c.name << ": nothing left at the old place";
    auto after = physics.raycast(from + Vec3(0, 3, 0), Vec3(1, 0, 0), 6);
    ASSERT_TRUE(after) << c.name;
    EXPECT_EQ(after->object, &ball) << c.name;
    EXPECT_NEAR(after->point.x, at.x - 0.5f, 1e-3f) << c.name;
    auto down = physics.raycast(at + Vec3(0, -0.6f, 0), Vec3(0, -1, 0), 2);
    ASSERT_TRUE(down) << c.name;
    EXPECT_EQ(down->object->name(), "Below") << c.name;
  }
}

}  // namespace
}  // namespace physics_test
