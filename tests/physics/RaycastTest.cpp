/*
 * Checks what rays report: the nearest collider, its distance, point and normal, and how length,
 * layers and the trigger flag narrow the answer. Most tests place unit blocks through the fixture
 * and query straight away with no physics step, so changes to the world have to show at the next
 * ray. The later ones remove blocks through the world's deferred destroy or its immediate discard,
 * and also watch the collider and chunk counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::RayHit;

class RaycastTest : public PhysicsFixture {
 protected:
  // The side test of block selection: which of the four neighbours rays of 0.55 see.
  std::array<bool, 4> occupiedSides(engine::GameObject& b) {
    const engine::Transform& t = b.transform();
    const Vec3 dirs[4] = {t.right(), -t.right(), t.up(), -t.up()};
    std::array<bool, 4> sides{};
    // The ray starts at the block's own centre. A neighbour's near face is 0.5 away, so 0.55
    // reaches just into it and no further. The directions come from the transform, so they turn
    // with the block.
    for (int i = 0; i < 4; ++i) sides[i] = physics.raycast(t.position(), dirs[i], 0.55f).has_value();
    return sides;
  }
};

TEST_F(RaycastTest, SideTestSeesExactlyTheNeighboursPresent) {
  struct Case {
    const char* name;
    std::array<bool, 4> present;  // right, left, up, down
  };
  const Case cases[] = {
      {"none", {false, false, false, false}}, {"all", {true, true, true, true}},
      {"right and up", {true, false, true, false}}, {"left and down", {false, true, false, true}},
      {"only down", {false, false, false, true}},
  };
  const Vec3 offsets[4] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
  float x = 0;
  for (const Case& c : cases) {
    const Vec3 centre(x, 5, 0);
    // Cases stand 10 apart, far beyond a side ray's reach, so blocks left from one case cannot
    // answer for another.
    x += 10;
    engine::GameObject& middle = block(centre);
    for (int i = 0; i < 4; ++i)
      if (c.present[i]) block(centre + offsets[i]);
    // Diagonal blocks are not neighbours.
    block(centre + Vec3(1, 1, 0));
    block(centre + Vec3(-1, -1, 0));
    EXPECT_EQ(occupiedSides(middle), c.present) << c.name;
  }
}

TEST_F(RaycastTest, SideRaysNameTheNeighbourNotTheBlockItself) {
  engine::GameObject& middle = block(Vec3(3, 3, 0), "Middle");
  block(Vec3(4, 3, 0), "Right");
  // Starts inside Middle, which must not be reported. Right spans x from 3.5 to 4.5, so its face
  // is 0.5 away.
  auto hit = physics.raycast(Vec3(3, 3, 0), Vec3(1, 0, 0), 0.55f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Right");
  EXPECT_NE(hit->object, &middle);
  EXPECT_NEAR(hit->distance, 0.5f, 1e-3f);
}

TEST_F(RaycastTest, HitReportsObjectPointNormalAndDistance) {
  engine::GameObject& ground = block(Vec3(2, 0, 0), "Grass Block");
  // Aimed 0.2 off the block's centre, so that a hit reporting the object's position instead of the
  // point struck would fail. The top face is at y = 0.5, which is 2.5 below the start.
  auto hit = physics.raycast(Vec3(2.2f, 3, 0), Vec3(0, -1, 0));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &ground);
  EXPECT_EQ(hit->collider, ground.getComponent<engine::BoxCollider>());
  EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
  EXPECT_NEAR(hit->point.x, 2.2f, 1e-3f);
  EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
}

TEST_F(RaycastTest, LengthLimitsWhatIsSeen) {
  block(Vec3(0, 0, 0));
  struct Case {
    float length;
    bool hits;
  };
  // The top face is 2.5 below the origin.
  const Case cases[] = {{1.0f, false}, {2.49f, false}, {2.51f, true}, {engine::unlimited, true}};
  for (const Case& c : cases)
    EXPECT_EQ(physics.raycast(Vec3(0, 3, 0), Vec3(0, -1, 0), c.length).has_value(), c.hits) << c.length;
}

TEST_F(RaycastTest, UnlimitedRayReachesFarBlocksAndTheNearestWins) {
  block(Vec3(0, 0, 900), "Far");
  block(Vec3(0, 0, 40), "Near");
  block(Vec3(0, 0, -40), "Behind");
  // Near's front face is at z = 39.5, so the distance from z = -10 is 49.5. Far was created first,
  // so creation order cannot be what decides the winner.
  auto hit = physics.raycast(engine::Ray{Vec3(0, 0, -10), Vec3(0, 0, 1)});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Near");
  EXPECT_NEAR(hit->distance, 49.5f, 1e-2f);
  // From z = 100 the block Near lies behind the start, leaving Far's front face at 899.5. The
  // tolerance is wider because the distance is large.
  hit = physics.raycast(Vec3(0, 0, 100), Vec3(0, 0, 1));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Far");
  EXPECT_NEAR(hit->point.z, 899.5f, 0.05f);
}

TEST_F(RaycastTest, LayerMaskAndTheDefaultLayers) {
  block(Vec3(0, 0, 0), "OnIgnore", engine::ignoreRaycastLayer);
  block(Vec3(0, -2, 0), "OnBlocks", 8);
  block(Vec3(0, -4, 0), "OnDefault", 0);
  const Vec3 from(0, 3, 0), down(0, -1, 0);
  // OnIgnore is the highest of the three and would be met first, so getting OnBlocks shows that
  // the default mask passes over it. The next calls widen the mask to every layer and then narrow
  // it to the lowest block's layer.
  EXPECT_EQ(physics.raycast(from, down)->object->name(), "OnBlocks");
  EXPECT_EQ(physics.raycast(from, down, engine::unlimited, engine::allLayers)->object->name(), "OnIgnore");
  EXPECT_EQ(physics.raycast(from, down, engine::unlimited, engine::layerBit(0))->object->name(), "OnDefault");
  EXPECT_FALSE(physics.raycast(from, down, engine::unlimited, engine::layerBit(5)));
}

TEST_F(RaycastTest, TriggersAreSeenOnlyWhenAsked) {
  block(Vec3(0, -3, 0), "Ground");
  trigger(Vec3(0, 0, 0), Vec3(2, 2, 2), "Lava");
  EXPECT_EQ(physics.raycast(Vec3(0, 5, 0), Vec3(0, -1, 0))->object->name(), "Ground");
  // The last argument asks for triggers. Lava is 2 high about the origin, so its top is at y = 1
  // and the ray from y = 5 travels 4.
  auto hit = physics.raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), engine::unlimited, engine::defaultRaycastLayers, true);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Lava");
  EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
}

// Covers both ways of switching off, the collider alone and the whole object. No step or frame end
// runs in between, so each ray has to see the change by itself.
TEST_F(RaycastTest, SwitchedOffColliderLeavesRaysAtOnceAndReturnsWhenSwitchedOn) {
  engine::GameObject& top = block(Vec3(0, 0, 0), "Top");
  block(Vec3(0, -1, 0), "Below");
  auto* box = top.getComponent<engine::BoxCollider>();
  box->setEnabled(false);
  EXPECT_EQ(physics.raycast(Vec3(0, 3, 0), Vec3(0, -1, 0))->object->name(), "Below");
  box->setEnabled(true);
  EXPECT_EQ(physics.raycast(Vec3(0, 3, 0), Vec3(0, -1, 0))->object->name(), "Top");
  top.setActive(false);
  EXPECT_EQ(physics.raycast(Vec3(0, 3, 0), Vec3(0, -1, 0))->object->name(), "Below");
}

TEST_F(RaycastTest, DestroyedBlockIsHitUntilTheEndOfTheFrame) {
  engine::GameObject& top = block(Vec3(0, 0, 0), "Top");
  block(Vec3(0, -1, 0), "Below");
  // Destroying only takes effect at endFrame; until then the block keeps its place in physics.
  world.destroy(top);
  EXPECT_EQ(physics.raycast(Vec3(0, 3, 0), Vec3(0, -1, 0))->object->name(), "Top");
  world.endFrame(0);
  EXPECT_EQ(physics.raycast(Vec3(0, 3, 0), Vec3(0, -1, 0))->object->name(), "Below");
}

TEST_F(RaycastTest, DiscardedHalfBuiltObjectLeavesNothingBehind) {
  engine::GameObject& parent = block(Vec3(0, 0, 0), "Parent");
  engine::GameObject& child = world.create("Child", &parent.transform());
  child.transform().setLocalPosition(Vec3(0, 2, 0));
  child.addComponent<engine::BoxCollider>();
  child.addComponent<engine::SphereCollider>().isTrigger = true;
  world.awaken(child);
  ASSERT_EQ(physics.raycast(Vec3(0, 5, 0), Vec3(0, -1, 0))->object, &child);
  // Unlike destroy, discard works without waiting for endFrame. Both of the child's colliders must
  // go, which leaves the parent's box as the single live one.
  world.discard(child);
  EXPECT_EQ(physics.raycast(Vec3(0, 5, 0), Vec3(0, -1, 0))->object, &parent);
  EXPECT_EQ(physics.liveColliderCount(), 1u);
}

TEST_F(RaycastTest, BlocksPlacedAndRemovedInAChunkAreSeenAtOnce) {
  for (int x = 0; x < 16; ++x) block(Vec3(x, 0, 0));
  // The row's top is 2.5 below the start, out of reach at length 2. A block placed on top has its
  // face at y = 1.5, only 1.5 away, so the same ray then finds it.
  EXPECT_FALSE(physics.raycast(Vec3(5, 3, 0), Vec3(0, -1, 0), 2.0f));
  engine::GameObject& placed = block(Vec3(5, 1, 0), "Placed");
  EXPECT_EQ(physics.raycast(Vec3(5, 3, 0), Vec3(0, -1, 0), 2.0f)->object, &placed);
  // Removing a block moves another into its slot inside the chunk; every block still answers.
  world.destroy(*world.find("Stone Block"));
  world.endFrame(0);
  world.destroy(placed);
  world.endFrame(0);
  // Starts at 1 because the block removed by name is the one at x = 0. Comparing the hit object's
  // own position catches a box that still answers but for the wrong object after the move.
  for (int x = 1; x < 16; ++x) {
    auto hit = physics.raycast(Vec3(x, 3, 0), Vec3(0, -1, 0));
    ASSERT_TRUE(hit) << x;
    EXPECT_NEAR(hit->object->transform().position().x, x, 1e-6f);
  }
  EXPECT_FALSE(physics.raycast(Vec3(0, 3, 0), Vec3(0, -1, 0)));
}

// Boxes leaving a chunk in one frame leave it together at the next query: whichever boxes go
// (the first, the last, the middle, all of them, all and one placed back), rays see exactly the
// rest, and a chunk left empty is gone.
TEST_F(RaycastTest, BlocksLeavingAChunkTogetherLeaveExactlyTheRest) {
  struct Case {
    const char* name;
    std::vector<int> removed;
    bool placeBack;  // a block placed again at x = 3 before the next query
  };
  std::vector<int> all(16), middle;
  for (int x = 0; x < 16; ++x) all[static_cast<size_t>(x)] = x;
  for (int x = 1; x < 15; ++x) middle.push_back(x);
  const Case cases[] = {{"first", {0}, false},           {"last", {15}, false},     {"ends and middle", {0, 7, 15}, false},
                        {"all but the ends", middle, false}, {"all", all, false}, {"all, one placed back", all, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<engine::GameObject*> row;
    for (int x = 0; x < 16; ++x) row.push_back(&block(Vec3(x, 0, 0)));
    // Queries before anything is removed, so the whole row is in place in physics and the removals
    // that follow act on a filled chunk.
    ASSERT_TRUE(physics.raycast(Vec3(0, 3, 0), Vec3(0, -1, 0)));
    std::vector<bool> present(16, true);
    for (int x : c.removed) {
      world.destroy(*row[static_cast<size_t>(x)]);
      present[static_cast<size_t>(x)] = false;
    }
    world.endFrame(0);
    if (c.placeBack) {
      block(Vec3(3, 0, 0));
      // The block is new but fills the old place, so x = 3 counts as present although the original
      // there was destroyed.
      present[3] = true;
    }
    for (int x = 0; x < 16; ++x) {
      auto hit = physics.raycast(Vec3(x, 3, 0), Vec3(0, -1, 0), 5.0f);
      ASSERT_EQ(hit.has_value(), present[static_cast<size_t>(x)]) << "x " << x;
      if (hit) {
        EXPECT_NEAR(hit->object->transform().position().x, x, 1e-6f);
      }
    }
    // The row of 16 fits in one chunk, so the count is 1 while any block remains and 0 once none
    // does.
    EXPECT_EQ(physics.blockChunkCount(), std::count(present.begin(), present.end(), true) > 0 ? 1u : 0u);
    // Destroying inside the walk relies on removal being deferred to endFrame. It empties the
    // world so that the next case starts with no blocks and no chunk.
    world.forEachObject([&](engine::GameObject& o) { world.destroy(o); });
    world.endFrame(0);
    EXPECT_FALSE(physics.raycast(Vec3(3, 3, 0), Vec3(0, -1, 0)));
    EXPECT_EQ(physics.blockChunkCount(), 0u);
  }
}

TEST_F(RaycastTest, RayStartingInsideRoundShapesDoesNotReportThem) {
  engine::GameObject& ball = world.create("Ball");
  ball.addComponent<engine::SphereCollider>().radius = 1;
  world.awaken(ball);
  engine::GameObject& pill = world.create("Pill");
  pill.transform().setPosition(Vec3(5, 0, 0));
  pill.addComponent<engine::CapsuleCollider>();
  world.awaken(pill);
  block(Vec3(0, -3, 0), "GroundA");
  block(Vec3(5, -3, 0), "GroundB");
  // The ball has radius 1, so a start at x = 0.2 is well inside it. The ray must pass out through
  // the shell and go on to the block beneath.
  EXPECT_EQ(physics.raycast(Vec3(0.2f, 0, 0), Vec3(0, -1, 0))->object->name(), "GroundA");
  EXPECT_EQ(physics.raycast(Vec3(5, 0.5f, 0), Vec3(0, -1, 0))->object->name(), "GroundB");
  // From outside they are hit like anything else.
  auto hit = physics.raycast(Vec3(0, 5, 0), Vec3(0, -1, 0));
  EXPECT_EQ(hit->object->name(), "Ball");
  EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
  hit = physics.raycast(Vec3(5, 5, 0), Vec3(0, -1, 0));
  EXPECT_EQ(hit->object->name(), "Pill");
  // The capsule keeps its default size; a distance of 4 from y = 5 puts its top at y = 1.
  EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
}

TEST_F(RaycastTest, CollidersFollowScaleAndCentre) {
  engine::GameObject& slab = world.create("Slab");
  slab.transform().setPosition(Vec3(0, 0, 0));
  slab.transform().setLocalScale(Vec3(4, 2, 1));
  auto& box = slab.addComponent<engine::BoxCollider>();
  box.centre = Vec3(0, 1, 0);
  world.awaken(slab);
  // Top at centre (0, 2) plus half the scaled height (1): y = 3.
  auto hit = physics.raycast(Vec3(1.9f, 10, 0), Vec3(0, -1, 0));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 3.0f, 1e-3f);
  // The unit box scaled by 4 ends at x = 2, so 1.9 hits and 2.1 misses.
  EXPECT_FALSE(physics.raycast(Vec3(2.1f, 10, 0), Vec3(0, -1, 0)));
  // The bounds are in world space, with scale and centre already applied.
  EXPECT_NEAR(box.bounds().min.x, -2.0f, 1e-5f);
  EXPECT_NEAR(box.bounds().max.y, 3.0f, 1e-5f);
}

}  // namespace
}  // namespace physics_test
