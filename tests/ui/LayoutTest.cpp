// Canvas scaling, anchored placement and fitting inside the parent, the arithmetic every screen
// rectangle rests on.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Layout.h"

using namespace engine;

namespace {

// The 960x1080 rows tell the blends apart: the width ratio is 0.5 and the height ratio 1, so
// half-way gives the square root of 0.5, about 0.707, where a plain average would give 0.75. In
// the last row an unclamped match of 2 would give 0.5 instead of 1.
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

// The y axis runs downwards. The size is the span between the anchors plus sizeDelta: stretched,
// 400 - 20 by 200 - 10 gives 380 x 190 about the parent's centre (300, 150), so x runs from 110 to
// 490. A width that comes out negative becomes zero at the pivot, here x = 300.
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
  // The pivot lies at (150, 120), so the left edge moves from 100 to 150 - 50 / 2 = 125.
  const UiSpace half = scaledAboutPivot(UiSpace{}, rect, {0.5f, 0.5f}, {0.5f, 0.5f});
  EXPECT_EQ(half.apply(rect), (UiRect{{125, 110}, {175, 130}}));
  // A child of the shrunk element shrinks with it, about the parent's pivot.
  const UiRect child{{100, 100}, {120, 120}};
  // The child's own scale is 1, so only the parent's halving shows: its 20 units become 10,
  // starting at the parent's new corner.
  EXPECT_EQ(scaledAboutPivot(half, child, {0, 0}, {1, 1}).apply(child), (UiRect{{125, 110}, {135, 120}}));
  // A negative scale mirrors but stays a proper rectangle.
  const UiSpace flipped = scaledAboutPivot(UiSpace{}, rect, {0.5f, 0.5f}, {-1, 1});
  // Mirroring about the centre swaps the left and right edges. The result equals the original only
  // because apply puts the smaller one back in min.
  EXPECT_EQ(flipped.apply(rect), rect);
}

TEST(FitInside, ShrinksAboutThePivotOnlyAsMuchAsNeededThenMovesIn) {
  const UiRect screen{{0, 0}, {800, 600}};
  struct Case {
    const char* what;
    UiRect rect;
    Vec2 pivot;
    UiRect fitted;
  } cases[] = {
      {"fits: left alone", {{100, 100}, {300, 200}}, {0.5f, 0.5f}, {{100, 100}, {300, 200}}},
      {"too wide, centred: shrinks evenly", {{-200, 200}, {1000, 400}}, {0.5f, 0.5f}, {{0, 233.333f}, {800, 366.667f}}},
      {"too tall: the height sets the scale", {{300, -100}, {500, 700}}, {0.5f, 0.5f}, {{325, 0}, {475, 600}}},
      {"too large at the right edge: shrinks toward it", {{-400, 100}, {800, 300}}, {1, 0.5f}, {{0, 133.333f}, {800, 266.667f}}},
      {"fits but sticks out: moved in", {{700, -50}, {900, 50}}, {0.5f, 0.5f}, {{600, 0}, {800, 100}}},
      {"too large and off centre: shrunk, then moved in", {{-600, 0}, {600, 300}}, {0.5f, 0.5f}, {{0, 50}, {800, 250}}},
  };
  for (const Case& c : cases) {
    // The last row takes both steps: 1200 wide into 800 is a scale of 2/3, which about the centre
    // x = 0 gives -400 to 400, and a move of 400 to the right brings it to 0 to 800.
    const UiRect r = fitInside(c.rect, c.pivot, screen).apply(c.rect);
    EXPECT_NEAR(r.min.x, c.fitted.min.x, 1e-3f) << c.what;
    EXPECT_NEAR(r.min.y, c.fitted.min.y, 1e-3f) << c.what;
    EXPECT_NEAR(r.max.x, c.fitted.max.x, 1e-3f) << c.what;
    EXPECT_NEAR(r.max.y, c.fitted.max.y, 1e-3f) << c.what;
  }
}

TEST(Inset, KeepsAMarginButNeverTurnsInsideOut) {
  EXPECT_EQ(inset({{0, 0}, {800, 600}}, {20, 10}), (UiRect{{20, 10}, {780, 590}}));
  // Margins of 20 on a width of 30 would put the left edge at 20 and the right at 10, so both meet
  // in the middle at 15.
  EXPECT_EQ(inset({{0, 0}, {30, 600}}, {20, 10}), (UiRect{{15, 10}, {15, 590}}));
}

}  // namespace
