// Canvas scaling and anchored placement, the arithmetic every screen rectangle rests on.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Layout.h"

using namespace engine;

namespace {

TEST(CanvasScale, FollowsWidthHeightOrTheirGeometricBlend) {
  struct Case {
    Vec2 screen;
    float match;
    float scale;
  } cases[] = {
      {{1920, 1080}, 0.0f, 1.0f},
      {{1280, 720}, 0.0f, 2.0f / 3.0f},
      {{1280, 720}, 1.0f, 2.0f / 3.0f},
      {{960, 1080}, 0.0f, 0.5f},              // narrow screen, matching the width
      {{960, 1080}, 1.0f, 1.0f},              // ... matching the height
      {{960, 1080}, 0.5f, std::sqrt(0.5f)},   // half-way: the geometric mean
      {{3840, 1080}, 2.0f, 1.0f},             // the match is clamped to 0..1
  };
  for (const Case& c : cases)
    EXPECT_NEAR(canvasScale(c.screen, {1920, 1080}, c.match), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST(PlaceInParent, AnchorsPivotSizeAndOffset) {
  const UiRect parent{{100, 50}, {500, 250}};  // 400 x 200
  struct Case {
    const char* what;
    Anchoring anchoring;
    UiRect rect;
  } cases[] = {
      {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {0, 0}}, {{280, 140}, {320, 160}}},
      {"stretched with a margin", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}}, {{110, 55}, {490, 245}}},
      {"top-left pivot, moved right and down", {{0, 0}, {0, 0}, {0, 0}, {30, 10}, {5, 7}}, {{105, 57}, {135, 67}}},
      {"bottom strip", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 40}, {0, 0}}, {{100, 210}, {500, 250}}},
      {"shrunk past nothing is empty", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-10, 20}, {0, 0}}, {{300, 140}, {300, 160}}},
  };
  for (const Case& c : cases) {
    const UiRect r = placeInParent(parent, c.anchoring);
    EXPECT_EQ(r.min, c.rect.min) << c.what;
    EXPECT_EQ(r.max, c.rect.max) << c.what;
  }
}

TEST(ScaledAboutPivot, ShrinksTowardThePivotThroughTheHierarchy) {
  const UiRect rect{{100, 100}, {200, 140}};
  const UiSpace half = scaledAboutPivot(UiSpace{}, rect, {0.5f, 0.5f}, {0.5f, 0.5f});
  EXPECT_EQ(half.apply(rect), (UiRect{{125, 110}, {175, 130}}));
  // A child of the shrunk element shrinks with it, about the parent's pivot.
  const UiRect child{{100, 100}, {120, 120}};
  EXPECT_EQ(scaledAboutPivot(half, child, {0, 0}, {1, 1}).apply(child), (UiRect{{125, 110}, {135, 120}}));
  // A negative scale mirrors but stays a proper rectangle.
  const UiSpace flipped = scaledAboutPivot(UiSpace{}, rect, {0.5f, 0.5f}, {-1, 1});
  EXPECT_EQ(flipped.apply(rect), rect);
}

}  // namespace
