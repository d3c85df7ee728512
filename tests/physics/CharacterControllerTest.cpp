/*
 * Drives the character controller over small block scenes and checks where the feet end up,
 * whether it counts as grounded and what it collided with. Most tests let a Walker drop the
 * character and settle it for some frames, then walk, jump or call move directly. The grounded
 * state left by one move decides whether the Walker applies gravity in the next, so a wrong answer
 * would build up over frames. Expected heights follow from the block tops, with 0.03 allowed for
 * the small gap the controller keeps.
 */
#include <gtest/gtest.h>

#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// Ground blocks have their tops at y = 0.5 when centred at y = 0.
constexpr float groundTop = 0.5f;

class CharacterControllerTest : public PhysicsFixture {
 protected:
  // The game's movement: gravity only while airborne, a landing resets the vertical speed, and
  // everything is scaled by the movement speed.
  struct Walker {
    engine::CharacterController& controller;
    float verticalSpeed = 0;
    // The speed is scaled by 5 as well, so at 0.02 s a direction of 1 moves 0.1 units a frame.
    // Gravity takes 0.14 from the vertical speed per airborne frame, which makes the first frame
    // of a fall 0.014 units.
    void frame(float direction, float dt = 0.02f) {
      if (!controller.isGrounded()) verticalSpeed -= 7 * dt;
      if (controller.isGrounded() && verticalSpeed < -0.1f) verticalSpeed = 0;
      controller.move(Vec3(direction, verticalSpeed, 0) * 5.0f * dt);
    }
  };

  // The object's position is the bottom of the capsule, not its middle; the tests add 1.8 to reach
  // the top of the head.
  Vec3 feet(engine::CharacterController& c) { return c.transform().position(); }
};

TEST_F(CharacterControllerTest, StandsStillOnTheGridAndIsGrounded) {
  floor(-3, 3, 0);
  auto& c = character(Vec3(0.5f, 2, 0));
  Walker walker{c};
  for (int i = 0; i < 100; ++i) walker.frame(0);
  EXPECT_TRUE(c.isGrounded());
  const Vec3 settled = feet(c);
  EXPECT_NEAR(settled.y, groundTop, 0.03f);
  EXPECT_GT(settled.y, groundTop);
  // A standing Walker asks for no vertical movement, so the controller must stay grounded without
  // being pushed down.
  for (int i = 0; i < 200; ++i) {
    walker.frame(0);
    ASSERT_TRUE(c.isGrounded()) << "frame " << i;
  }
  EXPECT_NEAR(feet(c).x, settled.x, 1e-5f);
  EXPECT_NEAR(feet(c).y, settled.y, 1e-5f);
  // A zero move keeps it standing.
  c.move(Vec3(0));
  EXPECT_TRUE(c.isGrounded());
}

TEST_F(CharacterControllerTest, OneUnitRayDownFromAStandingCharacterHitsTheGround) {
  floor(-3, 3, 0);
  auto& c = character(Vec3(0, 2, 0));
  Walker walker{c};
  for (int i = 0; i < 100; ++i) walker.frame(0);
  auto hit = physics.raycast(feet(c), Vec3(0, -1, 0), 1.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Stone Block");
  // From the capsule's middle, the ray does not stop at the capsule itself.
  hit = physics.raycast(feet(c) + Vec3(0, 0.9f, 0), Vec3(0, -1, 0), 1.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Stone Block");
  // With the feet at 0.52, for example, the distance is 0.92, still within the ray's length of 1.
  EXPECT_NEAR(hit->distance, 0.9f + (feet(c).y - groundTop), 1e-3f);
}

TEST_F(CharacterControllerTest, GroundedOnlyOnTheGroundNotInTheAirNorAtTheTopOfAJump) {
  floor(-3, 3, 0);
  auto& c = character(Vec3(0, 6, 0));
  Walker walker{c};
  walker.frame(0);
  EXPECT_FALSE(c.isGrounded()) << "falling";
  for (int i = 0; i < 200 && !c.isGrounded(); ++i) walker.frame(0);
  ASSERT_TRUE(c.isGrounded());
  // The first frame is still grounded and rises the full 0.22; each later one rises 0.014 less.
  // Sixteen rising frames add up to about 1.84 units, hence the 1.5 expected at the top.
  walker.verticalSpeed = 2.2f;  // jump
  bool sawTop = false;
  float previousY = feet(c).y;
  for (int i = 0; i < 100; ++i) {
    walker.frame(0);
    const float y = feet(c).y;
    // The top is the first frame that brings no gain in height; the flag keeps the later fall from
    // being checked as the top.
    if (!sawTop && y <= previousY) {
      sawTop = true;
      EXPECT_GT(y, groundTop + 1.5f);
      EXPECT_FALSE(c.isGrounded()) << "at the top";
    }
    if (!sawTop) {
      EXPECT_FALSE(c.isGrounded()) << "rising, frame " << i;
    }
    previousY = y;
  }
  EXPECT_TRUE(sawTop);
  EXPECT_TRUE(c.isGrounded()) << "landed again";
}

TEST_F(CharacterControllerTest, WalksAcrossFiftySeparateBoxesWithoutStopping) {
  floor(0, 49, 0);
  auto& c = character(Vec3(0.2f, 0.6f, 0));
  Walker walker{c};
  for (int i = 0; i < 20; ++i) walker.frame(0);
  float x = feet(c).x;
  int frames = 0;
  // About 483 steps of 0.1 cover the distance; the limit ends the loop if the character gets
  // stuck.
  while (feet(c).x < 48.5f && frames < 1000) {
    walker.frame(1);
    const float step = feet(c).x - x;
    ASSERT_NEAR(step, 0.1f, 1e-3f) << "caught at x = " << x;
    ASSERT_TRUE(c.isGrounded()) << "at x = " << x;
    x = feet(c).x;
    ++frames;
  }
  EXPECT_NEAR(feet(c).y, groundTop, 0.03f);
}

TEST_F(CharacterControllerTest, WallsStopItAndItSlidesAlongThem) {
  floor(-5, 5, 0);
  // A wall two blocks high at x = 3: its face at x = 2.5.
  block(Vec3(3, 1, 0));
  block(Vec3(3, 2, 0));
  auto& c = character(Vec3(0, 0.6f, 0));
  Walker walker{c};
  for (int i = 0; i < 100; ++i) walker.frame(1);
  // The capsule's radius is 0.3, so its centre stops near 2.2, although 100 frames would otherwise
  // carry it 10 units.
  EXPECT_NEAR(feet(c).x, 2.5f - 0.3f, 0.03f);
  EXPECT_LT(feet(c).x + 0.3f, 2.5f);
  EXPECT_TRUE(c.collisionFlags() & engine::collidedSides);
  // Moving diagonally into the wall keeps the part along it.
  const float z = feet(c).z;
  c.move(Vec3(0.2f, 0, 0.2f));
  EXPECT_NEAR(feet(c).z, z + 0.2f, 1e-3f);
  EXPECT_LT(feet(c).x + 0.3f, 2.5f);
}

TEST_F(CharacterControllerTest, CeilingsStopAJump) {
  floor(-3, 3, 0);
  floor(-3, 3, 3);  // ceiling with its bottom at y = 2.5
  auto& c = character(Vec3(0, 0.6f, 0));
  Walker walker{c};
  for (int i = 0; i < 10; ++i) walker.frame(0);
  ASSERT_TRUE(c.isGrounded());
  // Standing at 0.5, the head is at 2.3, so only about 0.2 of the 1.5 units asked for is free.
  const uint32_t flags = c.move(Vec3(0, 1.5f, 0));
  EXPECT_TRUE(flags & engine::collidedAbove);
  EXPECT_NEAR(feet(c).y + 1.8f, 2.5f, 0.03f);
  EXPECT_LT(feet(c).y + 1.8f, 2.5f);
}

TEST_F(CharacterControllerTest, FallsIntoAGapAndNotThroughTheFloor) {
  floor(-3, -1, 0);
  floor(1, 3, 0);
  // The gap is one block wide, from -0.5 to 0.5, and the capsule 0.6, so it fits through and lands
  // on the pit's top at -2.5.
  block(Vec3(0, -3, 0), "Pit");
  auto& c = character(Vec3(0, 0.6f, 0));
  Walker walker{c};
  for (int i = 0; i < 200; ++i) walker.frame(0);
  EXPECT_TRUE(c.isGrounded());
  EXPECT_NEAR(feet(c).y, -2.5f, 0.03f);
  // A large step into the floor stops on it.
  c.move(Vec3(0, -50, 0));
  EXPECT_NEAR(feet(c).y, -2.5f, 0.03f);
}

TEST_F(CharacterControllerTest, SettingThePositionDirectlyMovesTheCapsule) {
  floor(-3, 3, 0);
  floor(10, 12, 5);
  auto& c = character(Vec3(0, 0.6f, 0));
  c.transform().setPosition(Vec3(11, 6, 0));
  // The move must start from the new position: from 6 down towards 5, stopped by the floor's top
  // at 5.5.
  c.move(Vec3(0, -1, 0));
  EXPECT_TRUE(c.isGrounded());
  EXPECT_NEAR(feet(c).y, 5.5f, 0.03f);
  // Coming from above, the ray meets the character before the floor, which shows that the physics
  // shape moved along with the transform.
  auto hit = physics.raycast(Vec3(11, 20, 0), Vec3(0, -1, 0));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &c.gameObject());
}

}  // namespace
}  // namespace physics_test
