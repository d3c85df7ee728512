#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "render/RenderFixture.h"

namespace render_tests {
namespace {

using engine::Vec2;
using engine::Vec3;

class CameraTest : public RenderFixture {
 protected:
  engine::Camera& camera(const Vec3& at, const Vec3& euler, bool orthographic, float size = 5, float fov = 60) {
    engine::GameObject& o = engine().world().create("Camera");
    o.transform().setPosition(at);
    o.transform().setRotation(engine::eulerDegrees(euler));
    auto& c = o.addComponent<engine::Camera>();
    c.orthographic = orthographic;
    c.orthographicSize = size;
    c.fieldOfView = fov;
    engine().world().awaken(o);
    return c;
  }
};

float distanceToRay(const engine::Ray& ray, const Vec3& p) {
  const Vec3 d = glm::normalize(ray.direction);
  const float along = glm::dot(p - ray.origin, d);
  return glm::length(p - (ray.origin + d * along));
}

TEST_F(CameraTest, PixelsRunFromTheTopLeftWithXRightAndYUp) {
  // Looking along +z from z = -10: world +x is screen right, world +y is screen up.
  auto& cam = camera({0, 0, -10}, {0, 0, 0}, true, 5);
  const Vec2 screen(1000, 500);
  struct Case {
    Vec3 world;
    Vec2 pixel;
  } cases[] = {{{0, 0, 0}, {500, 250}}, {{10, 5, 0}, {1000, 0}}, {{-10, -5, 3}, {0, 500}}, {{5, 0, 7}, {750, 250}}};
  for (const Case& c : cases) {
    const Vec3 s = cam.worldToScreenPoint(c.world, screen);
    EXPECT_NEAR(s.x, c.pixel.x, 1e-3) << c.world.x << "," << c.world.y;
    EXPECT_NEAR(s.y, c.pixel.y, 1e-3) << c.world.x << "," << c.world.y;
    EXPECT_NEAR(s.z, c.world.z + 10, 1e-4) << "z is the distance in front of the camera";
  }
}

TEST_F(CameraTest, AProjectedPointCastBackLiesOnTheRay) {
  struct Setup {
    Vec3 at, euler;
    bool orthographic;
    float size;
    Vec2 screen;
  } setups[] = {
      {{0, 4, -10}, {14.63f, 0, 0}, true, 3.6f, {1280, 720}},  // the world's follow camera
      {{3, 9, -10}, {14.63f, 0, 0}, true, 12, {1280, 720}},
      {{0, 4, -10}, {5.67f, 0, 0}, true, 2, {720, 1280}},      // close-up, portrait phone
      {{-6, 3, -8}, {10, 30, 0}, false, 0, {1280, 720}},       // menu camera orbiting
      {{2, 2, 2}, {-20, 200, 5}, false, 0, {800, 600}},
  };
  const Vec3 points[] = {{0, 0, 0}, {1.5f, -2, 0}, {-3, 2.25f, 1}, {4, 5, 2}};
  for (const Setup& s : setups) {
    auto& cam = camera(s.at, s.euler, s.orthographic, s.size);
    for (const Vec3& p : points) {
      const Vec3 pixel = cam.worldToScreenPoint(p, s.screen);
      if (pixel.z <= cam.nearClip) continue;
      const engine::Ray ray = cam.screenPointToRay(Vec2(pixel), s.screen);
      EXPECT_LT(distanceToRay(ray, p), 1e-3f) << "camera at " << s.at.x << "," << s.at.y << "," << s.at.z;
      EXPECT_GT(glm::dot(p - ray.origin, ray.direction), 0) << "the point lies ahead of the ray";
      EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5);
      const Vec3 back = cam.screenToWorldPoint(pixel, s.screen);
      EXPECT_LT(glm::length(back - p), 1e-3f);
    }
  }
}

TEST_F(CameraTest, TheRayThroughABlocksPixelHitsThatBlock) {
  auto& physics = engine().get<engine::Physics>();
  auto& cam = camera({0, 4, -10}, {14.63f, 0, 0}, true, 3.6f);
  const Vec3 blocks[] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {-3, 2, 0}};
  for (const Vec3& b : blocks) {
    engine::GameObject& o = engine().world().create("Block");
    o.transform().setPosition(b);
    o.addComponent<engine::BoxCollider>();
    engine().world().awaken(o);
  }
  for (const Vec3& b : blocks) {
    // The centre of a block's front face, as a player would tap it.
    const Vec3 pixel = cam.worldToScreenPoint(b + Vec3(0, 0, -0.5f));
    const auto hit = physics.raycast(cam.screenPointToRay(Vec2(pixel)));
    ASSERT_TRUE(hit.has_value()) << "block at " << b.x << "," << b.y;
    EXPECT_EQ(hit->object->transform().position(), b);
  }
}

TEST_F(CameraTest, ScreenPointsFollowThePlatformScreenSize) {
  auto& cam = camera({0, 0, -10}, {0, 0, 0}, true, 5);
  engine().get<engine::Platform>().setScreenSize(400, 400);
  EXPECT_NEAR(cam.worldToScreenPoint({5, 5, 0}).x, 400, 1e-3);
  EXPECT_NEAR(cam.worldToScreenPoint({5, 5, 0}).y, 0, 1e-3);
}

// A perspective camera with a horizontal minimum keeps both what its vertical field frames and
// what the minimum frames on screen, from a phone held upright to an ultra-wide window; where the
// window is wide enough it projects exactly as without the minimum.
TEST_F(CameraTest, AHorizontalMinimumKeepsTheFramedWidthOnScreenAtEveryAspect) {
  auto& cam = camera({0, 0, 0}, {0, 0, 0}, false, 0, 45);
  cam.minHorizontalFieldOfView = 50;
  const float halfWidth = 10 * std::tan(glm::radians(25.0f)) * 0.98f;
  const float halfHeight = 10 * std::tan(glm::radians(22.5f)) * 0.98f;
  const Vec3 framed[] = {{halfWidth, 0, 10}, {-halfWidth, 0, 10}, {0, halfHeight, 10}, {0, -halfHeight, 10}};
  const Vec2 screens[] = {{720, 1280}, {800, 600}, {1280, 720}, {2520, 1080}};
  for (const Vec2& screen : screens) {
    for (const Vec3& p : framed) {
      const Vec3 pixel = cam.worldToScreenPoint(p, screen);
      EXPECT_TRUE(pixel.x >= 0 && pixel.x <= screen.x && pixel.y >= 0 && pixel.y <= screen.y)
          << p.x << "," << p.y << " leaves a " << screen.x << "x" << screen.y << " screen";
    }
  }
  const float wide = 16.0f / 9;
  EXPECT_FLOAT_EQ(cam.verticalFieldOfView(wide), 45) << "16:9 already shows 50 degrees across";
  EXPECT_GT(cam.verticalFieldOfView(9.0f / 16), 45);
  const Vec3 edge = cam.worldToScreenPoint({halfWidth / 0.98f, 0, 10}, {720, 1280});
  EXPECT_NEAR(edge.x, 720, 0.5) << "a portrait window spans exactly the minimum";
}

// The same for an orthographic camera: a window narrower than the minimum aspect sees more
// height, never less width than the minimum frames; wider windows project as without it.
TEST_F(CameraTest, AnOrthographicMinimumAspectKeepsTheFramedWidthOnScreenAtEveryAspect) {
  auto& cam = camera({0, 0, -10}, {0, 0, 0}, true, 3.6f);
  cam.minOrthographicAspect = 1.25f;
  const float halfWidth = 3.6f * 1.25f * 0.98f, halfHeight = 3.6f * 0.98f;
  const Vec3 framed[] = {{halfWidth, 0, 0}, {-halfWidth, 0, 0}, {0, halfHeight, 0}, {0, -halfHeight, 0}};
  const Vec2 screens[] = {{720, 1280}, {800, 600}, {1280, 720}, {2560, 1080}};
  for (const Vec2& screen : screens)
    for (const Vec3& p : framed) {
      const Vec3 pixel = cam.worldToScreenPoint(p, screen);
      EXPECT_TRUE(pixel.x >= 0 && pixel.x <= screen.x && pixel.y >= 0 && pixel.y <= screen.y)
          << p.x << "," << p.y << " leaves a " << screen.x << "x" << screen.y << " screen";
    }
  EXPECT_FLOAT_EQ(cam.orthographicHalfHeight(16.0f / 9), 3.6f) << "16:9 already spans the minimum";
  const Vec3 edge = cam.worldToScreenPoint({3.6f * 1.25f, 0, 0}, {720, 1280});
  EXPECT_NEAR(edge.x, 720, 0.5) << "a portrait window spans exactly the minimum";
  const Vec3 top = cam.worldToScreenPoint({0, 3.6f, 0}, {1280, 720});
  EXPECT_NEAR(top.y, 0, 0.5) << "a wide window keeps the size's height";
}

TEST_F(CameraTest, MainCameraIsTheEnabledCameraOnTheMainCameraTag) {
  EXPECT_EQ(engine::Camera::main(engine()), nullptr);
  auto& untagged = camera({0, 0, 0}, {0, 0, 0}, false);
  EXPECT_EQ(engine::Camera::main(engine()), nullptr) << "only the tag makes a camera the main one";
  auto& first = sideCamera({0, 0, -10}, 3.6f);
  auto& second = sideCamera({0, 0, -10}, 3.6f);
  EXPECT_EQ(engine::Camera::main(engine()), &first);
  first.setEnabled(false);
  EXPECT_EQ(engine::Camera::main(engine()), &second);
  second.gameObject().setActive(false);
  EXPECT_EQ(engine::Camera::main(engine()), nullptr);
  (void)untagged;
}

}  // namespace
}  // namespace render_tests
