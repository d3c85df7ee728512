// Pick-ups in the real world scene: collection into the inventory, the shrink, the glide at 5
// units per second, the end a second later, two in one second, and a full inventory.
#include <gtest/gtest.h>

#include "BlocksFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"

namespace {

using testing_support::BlocksFixture;

class PickupTest : public BlocksFixture {
 protected:
  // A pick-up of the world's template named `name`, `dx` to the right of the character.
  engine::GameObject& drop(const std::string& name, float dx = 0.6f) {
    auto prefab = engine().get<engine::Resources>().load<engine::Prefab>("Prefabs/Block_Pickup");
    engine::GameObject& o = engine::instantiate(engine(), *prefab, characterAt() + engine::Vec3(dx, 0, 0),
                                                engine::Quat(1, 0, 0, 0));
    o.setName(name);
    return o;
  }
  bool collidersOn(engine::GameObject& pickup) {
    for (auto* c : pickup.getComponents<engine::Collider>())
      if (!c->enabled()) return false;
    return true;
  }
  size_t alive() { return dump()["pickups"].size(); }
};

TEST_F(PickupTest, ATouchingPickupJoinsTheInventoryShrinksAndIsGoneASecondLater) {
  standAt(21.5f);
  clearSlots();
  put(3, 4, 10);
  engine::ObjectRef pickup = &drop("Stone Block");
  run("frames 2");
  EXPECT_EQ(slot(3)["amount"], 11) << "onto the stack below 64";
  EXPECT_EQ(slot(0)["id"], 0);
  EXPECT_EQ(sounds("CollectItem"), 1);
  ASSERT_TRUE(pickup);
  EXPECT_FALSE(collidersOn(*pickup.get())) << "it cannot be collected twice";
  EXPECT_EQ(pickup->getComponent<engine::Animator>()->currentState(0), "Block_Pickup_Shrink");
  run("seconds 0.5");
  EXPECT_LT(pickup->transform().find("Mesh")->localScale().x, 0.3f) << "shrinking";
  run("seconds 0.55");
  EXPECT_FALSE(pickup) << "gone one second after collection";
  EXPECT_EQ(alive(), 0u);
  EXPECT_EQ(slot(3)["amount"], 11);
}

TEST_F(PickupTest, ACollectedPickupGlidesIntoTheCharacterAtFiveUnitsASecond) {
  standAt(21.5f);
  engine::ObjectRef pickup = &drop("Leaves");
  run("frames 2");
  ASSERT_FALSE(collidersOn(*pickup.get()));
  // Taken 10 units off, it covers 5 per second, straight at the character, and no more.
  pickup->transform().setPosition(characterAt() + engine::Vec3(-6, 8, 0));
  run("seconds 0.5");
  EXPECT_NEAR(glm::distance(pickup->transform().position(), characterAt()), 7.5f, 0.1f);
  const engine::Vec3 way = glm::normalize(characterAt() - pickup->transform().position());
  EXPECT_NEAR(way.x, 0.6f, 0.01f);
  EXPECT_NEAR(way.y, -0.8f, 0.01f);
  run("seconds 0.45");
  ASSERT_TRUE(pickup);
  EXPECT_GE(glm::distance(pickup->transform().position(), characterAt()), 5.0f - 0.1f);
}

TEST_F(PickupTest, TwoPickupsInOneSecondBothCountAndOnlyTheSecondGlides) {
  standAt(21.5f);
  clearSlots();
  engine::ObjectRef first = &drop("Wood Block");
  run("frames 2");
  first->transform().setPosition(characterAt() + engine::Vec3(0, 6, 0));
  run("seconds 0.2");
  engine::ObjectRef second = &drop("Wood Block", -0.6f);
  run("frames 2");
  EXPECT_EQ(slot(0)["amount"], 2);
  const engine::Vec3 left = first->transform().position();
  run("seconds 0.3");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->transform().position(), left) << "the earlier one is no longer moved";
  run("seconds 0.6");
  EXPECT_FALSE(first) << "but still goes on time";
  EXPECT_TRUE(second);
}

// The inventory is full of swords and holds no stack to join: the pick-up waits in the world,
// collectable, and goes in as soon as a slot is free while it still touches the character.
TEST_F(PickupTest, APickupTheInventoryHasNoRoomForStaysUntilThereIsRoom) {
  standAt(21.5f);
  for (int i = 0; i < 27; ++i) put(i, 2, 1);
  engine::ObjectRef pickup = &drop("Stone Block");
  run("seconds 2");
  ASSERT_TRUE(pickup);
  EXPECT_TRUE(collidersOn(*pickup.get()));
  EXPECT_EQ(sounds("CollectItem"), 0);
  EXPECT_EQ(alive(), 1u);
  put(5, 0, 0);
  run("frames 2");
  EXPECT_EQ(slot(5)["name"], "Stone Block");
  EXPECT_EQ(sounds("CollectItem"), 1);
  EXPECT_FALSE(collidersOn(*pickup.get()));
  run("seconds 1.1");
  EXPECT_FALSE(pickup);
  EXPECT_EQ(slot(5)["amount"], 1) << "one unit, once";
}

TEST_F(PickupTest, ATriggerOfNoItemsNameIsIgnored) {
  standAt(21.5f);
  clearSlots();
  engine::ObjectRef pickup = &drop("Rock");
  run("seconds 1");
  EXPECT_TRUE(pickup);
  EXPECT_TRUE(collidersOn(*pickup.get()));
  for (int i = 0; i < 27; ++i) EXPECT_EQ(slot(i)["id"], 0);
}

}  // namespace
