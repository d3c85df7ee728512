/*
 * Checks the seeded random draws, the clamping of interpolation factors and the conversion between
 * Euler angles and quaternions. Seeds are fixed, so the draws are the same on each run of a build.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(RandomTest, IntegerDrawsIncludeTheLowerBoundAndExcludeTheUpper) {
  Random r(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(r.range(3, 6));
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
  EXPECT_EQ(r.range(4, 4), 4) << "an empty range gives its lower bound";
}

TEST(RandomTest, RealDrawsStayWithinBothBounds) {
  Random r(7);
  for (int i = 0; i < 2000; ++i) {
    const float x = r.range(-1.0f, 2.0f);
    EXPECT_GE(x, -1.0f);
    EXPECT_LE(x, 2.0f);
  }
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.range(0, 1000);
    EXPECT_EQ(x, b.range(0, 1000));
    // One differing draw in a hundred is enough; single draws from two seeds may well coincide.
    differs |= x != c.range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

TEST(InterpolationTest, FactorsAreClampedToZeroOne) {
  EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, -1.0f), 2.0f);
  const Quat a = eulerDegrees({0, 0, 0}), b = eulerDegrees({0, 90, 0});
  // A factor of 3 must act as 1 and land on b.
  const Quat past = slerp(a, b, 3.0f);
  EXPECT_NEAR(std::abs(glm::dot(past, b)), 1.0f, 1e-5f);
}

TEST(InterpolationTest, EulerAnglesRoundTrip) {
  for (Vec3 e : {Vec3(10, 20, 30), Vec3(0, 270, 0), Vec3(45, 0, 350)}) {
    const Vec3 back = toEulerDegrees(eulerDegrees(e));
    // Different angles can describe one rotation, so rotations are compared, not angles. A
    // quaternion and its negative also turn alike, hence the absolute value of the dot product.
    const Quat q1 = eulerDegrees(e), q2 = eulerDegrees(back);
    EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
  }
}
