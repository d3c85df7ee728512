#include <gtest/gtest.h>

#include <algorithm>

#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using Log = std::vector<std::string>;

class TriggerTest : public PhysicsFixture {
 protected:
  // Walks the character along x by `dx` per frame, stepping physics in between.
  void walk(engine::CharacterController& c, float dx, int count) {
    for (int i = 0; i < count; ++i) {
      c.move(Vec3(dx, -0.01f, 0));
      physics.step(0.02f);
    }
  }
};

// Collects pick-ups like the inventory does: on touching one, switches its colliders off.
class Collector : public engine::Component {
 public:
  int collected = 0;
  void onTriggerEnter(engine::Collider& other) override {
    if (other.gameObject().name() != "Pickup") return;
    ++collected;
    for (auto* c : other.gameObject().getComponents<engine::Collider>()) c->setEnabled(false);
  }
};

TEST_F(TriggerTest, WalkingThroughATriggerEntersAndExitsOnceEachOnBothObjects) {
  floor(0, 12, 0);
  trigger(Vec3(6, 1.5f, 0), Vec3(1, 2, 1), "Pad");
  auto& c = character(Vec3(1, 0.52f, 0));
  walk(c, 0.1f, 50);
  EXPECT_EQ(log, (Log{"Pad+Character", "Character+Pad"}));
  walk(c, 0.1f, 50);
  EXPECT_EQ(log, (Log{"Pad+Character", "Character+Pad", "Pad-Character", "Character-Pad"}));
}

// Walks its object's character controller right in every frame, as the player controller does.
class WalkRight : public engine::Component {
 public:
  void onFrame() override {
    const float dt = engine().time().deltaTime;
    gameObject().getComponent<engine::CharacterController>()->move(Vec3(5 * dt, -0.1f * dt, 0));
  }
};

// Destroys the object that enters it, from inside the trigger hook.
class Incinerator : public engine::Component {
 public:
  void onTriggerEnter(engine::Collider& other) override { other.gameObject().world().destroy(other.gameObject()); }
};

TEST_F(TriggerTest, InWholeFramesAMoverIsReportedAndADestroyedOneLeaves) {
  floor(0, 12, 0);
  trigger(Vec3(6, 1.5f, 0), Vec3(1, 2, 1), "Pad");
  trigger(Vec3(10, 1.5f, 0), Vec3(1, 2, 1), "Fire").addComponent<Incinerator>();
  auto& c = character(Vec3(1, 0.52f, 0));
  c.gameObject().addComponent<WalkRight>();
  frames(150);
  EXPECT_EQ(log, (Log{"Pad+Character", "Character+Pad", "Pad-Character", "Character-Pad", "Fire+Character",
                      "Character+Fire", "Fire-Character", "Character-Fire"}));
  EXPECT_EQ(world.find("Character"), nullptr);
}

TEST_F(TriggerTest, StandingInsideDoesNotEnterAgain) {
  floor(0, 4, 0);
  trigger(Vec3(2, 1.5f, 0), Vec3(3, 2, 1), "Lava");
  auto& c = character(Vec3(2, 0.52f, 0));
  for (int i = 0; i < 100; ++i) {
    c.move(Vec3(0, -0.01f, 0));
    physics.step(0.02f);
  }
  EXPECT_EQ(log, (Log{"Lava+Character", "Character+Lava"}));
}

TEST_F(TriggerTest, LeavingPhysicsWhileInsideGivesExit) {
  struct Case {
    const char* name;
    void (*leave)(engine::GameObject& volume);
    bool atFrameEnd;
  };
  const Case cases[] = {
      {"collider switched off", [](engine::GameObject& v) { v.getComponent<engine::BoxCollider>()->setEnabled(false); }, false},
      {"object deactivated", [](engine::GameObject& v) { v.setActive(false); }, false},
      {"object destroyed", [](engine::GameObject& v) { v.world().destroy(v); }, true},
  };
  float x = 0;
  for (const Case& k : cases) {
    log.clear();
    engine::GameObject& volume = trigger(Vec3(x, 1, 0), Vec3(2, 2, 2), "Box");
    auto& c = character(Vec3(x, 0.5f, 0), "Guest");
    x += 20;
    physics.step(0.02f);
    ASSERT_EQ(log, (Log{"Box+Guest", "Guest+Box"})) << k.name;
    k.leave(volume);
    if (k.atFrameEnd) {
      EXPECT_EQ(log.size(), 2u) << k.name;
      world.endFrame(0);
    }
    EXPECT_EQ(log, (Log{"Box+Guest", "Guest+Box", "Box-Guest", "Guest-Box"})) << k.name;
    physics.step(0.02f);
    EXPECT_EQ(log.size(), 4u) << k.name;
    world.destroy(c.gameObject());
    world.endFrame(0);
  }
}

TEST_F(TriggerTest, SwitchingTheColliderBackOnInsideEntersAgain) {
  engine::GameObject& volume = trigger(Vec3(0, 1, 0), Vec3(2, 2, 2), "Box");
  character(Vec3(0, 0.5f, 0), "Guest");
  physics.step(0.02f);
  auto* box = volume.getComponent<engine::BoxCollider>();
  box->setEnabled(false);
  box->setEnabled(true);
  physics.step(0.02f);
  EXPECT_EQ(log, (Log{"Box+Guest", "Guest+Box", "Box-Guest", "Guest-Box", "Box+Guest", "Guest+Box"}));
}

TEST_F(TriggerTest, SwitchingCollidersOffInsideAnEnterHookEndsTheContactOnce) {
  floor(-3, 3, 0);
  auto& c = character(Vec3(0, 0.52f, 0));
  auto& collector = c.gameObject().addComponent<Collector>();
  // A pick-up: a body with a solid box and a larger trigger sphere, dropped onto the character.
  engine::GameObject& pickup = world.create("Pickup");
  pickup.transform().setPosition(Vec3(0, 3.5f, 0));
  pickup.transform().setLocalScale(Vec3(0.3f));
  pickup.addComponent<engine::Rigidbody>();
  pickup.addComponent<engine::BoxCollider>();
  auto& sphere = pickup.addComponent<engine::SphereCollider>();
  sphere.radius = 1;
  sphere.isTrigger = true;
  pickup.addComponent<TriggerLog>(&log);
  world.awaken(pickup);
  ASSERT_TRUE(pickup.getComponent<engine::BoxCollider>()->attachedRigidbody());
  EXPECT_FALSE(sphere.attachedRigidbody());
  for (int i = 0; i < 100; ++i) {
    c.move(Vec3(0, -0.01f, 0));
    physics.step(0.02f);
  }
  EXPECT_EQ(collector.collected, 1);
  Log withCharacter;
  for (const std::string& e : log)
    if (e.find("Character") != std::string::npos) withCharacter.push_back(e);
  EXPECT_EQ(withCharacter, (Log{"Character+Pickup", "Pickup+Character", "Character-Pickup", "Pickup-Character"}));
  // With its colliders off the pick-up falls through everything.
  EXPECT_LT(pickup.transform().position().y, 0);
}

TEST_F(TriggerTest, BodiesAndBlocksAreReportedByTheirOwnColliders) {
  floor(0, 2, 0);
  trigger(Vec3(1, 3, 0), Vec3(3, 1, 1), "Mist");
  // A falling crate passes through the mist and lands on the blocks.
  engine::GameObject& crate = world.create("Crate");
  crate.transform().setPosition(Vec3(1, 5, 0));
  crate.transform().setLocalScale(Vec3(0.5f));
  crate.addComponent<engine::Rigidbody>();
  crate.addComponent<engine::BoxCollider>();
  // Its trigger halo touches the block it lands on, and only that one.
  auto& halo = crate.addComponent<engine::SphereCollider>();
  halo.radius = 0.6f;
  halo.isTrigger = true;
  crate.addComponent<TriggerLog>(&log);
  world.awaken(crate);
  for (int i = 0; i < 150; ++i) physics.step(0.02f);
  EXPECT_NEAR(crate.transform().position().y, 0.75f, 0.05f);
  auto count = [&](const std::string& e) { return std::count(log.begin(), log.end(), e); };
  // Contacts are per collider: the mist meets the crate's box and its halo.
  EXPECT_EQ(count("Mist+Crate"), 2);
  EXPECT_EQ(count("Crate+Mist"), 2);
  EXPECT_EQ(count("Mist-Crate"), 2);
  EXPECT_EQ(count("Crate+Stone Block"), 1);
  EXPECT_EQ(count("Crate-Stone Block"), 0);
}

TEST_F(TriggerTest, StaticVolumesTouchingLevelGeometryReportNothing) {
  floor(0, 5, 0);
  trigger(Vec3(2, 0.5f, 0), Vec3(3, 2, 1), "Lava");
  for (int i = 0; i < 10; ++i) physics.step(0.02f);
  EXPECT_TRUE(log.empty());
}

// A volume lying on the blocks meets them only while it rides on something that moves: a body
// or a character that joins its object after it, until that one leaves again.
TEST_F(TriggerTest, AVolumeMeetsTheBlocksOnlyWhileABodyOrCharacterCarriesIt) {
  floor(0, 10, 0);
  for (const bool body : {true, false}) {
    log.clear();
    engine::GameObject& volume = trigger(Vec3(body ? 2 : 7, 0.5f, 0), Vec3(0.8f, 0.8f, 0.8f), "Halo");
    physics.step(0.02f);
    EXPECT_TRUE(log.empty());
    engine::Component* carrier = nullptr;
    if (body) {
      auto& rb = volume.addComponent<engine::Rigidbody>();
      rb.isKinematic = true;
      carrier = &rb;
    } else {
      carrier = &volume.addComponent<engine::CharacterController>();
    }
    world.awaken(volume);
    physics.step(0.02f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Halo+Stone Block"), 1) << (body ? "body" : "character");
    carrier->setEnabled(false);
    physics.step(0.02f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Halo-Stone Block"), 1) << (body ? "body" : "character");
    world.destroy(volume);
    world.endFrame(0);
  }
}

TEST_F(TriggerTest, MovedVolumeFollowsItsTransform) {
  engine::GameObject& volume = trigger(Vec3(10, 1, 0), Vec3(1, 1, 1), "Mover");
  character(Vec3(0, 0.5f, 0), "Guest");
  physics.step(0.02f);
  EXPECT_TRUE(log.empty());
  volume.transform().setPosition(Vec3(0, 1, 0));
  physics.step(0.02f);
  EXPECT_EQ(log, (Log{"Mover+Guest", "Guest+Mover"}));
}

}  // namespace
}  // namespace physics_test
