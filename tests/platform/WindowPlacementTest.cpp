// Where the game's window opens on a display: never larger than what the display lets a window
// use, keeping its shape, centred.
#include <gtest/gtest.h>

#include "engine/platform/WindowPlacement.h"

using engine::ScreenArea;
using engine::WindowFrame;

namespace {

TEST(PlaceWindow, FitsTheUsableBoundsKeepingItsShape) {
  struct Case {
    const char* what;
    int width, height;
    ScreenArea usable;
    WindowFrame frame;
    ScreenArea placed;
  } cases[] = {
      {"fits: as asked, centred", 1280, 720, {0, 0, 1920, 1080}, {}, {320, 180, 1280, 720}},
      {"a 800x600 display: the width sets the size, still 16:9", 1280, 720, {0, 0, 800, 600}, {}, {0, 75, 800, 450}},
      {"a panel along the top is left clear", 1280, 720, {0, 27, 800, 573}, {}, {0, 88, 800, 450}},
      {"the window manager's frame fits too", 1280, 720, {0, 0, 800, 600}, {2, 30, 2, 2}, {2, 90, 796, 447}},
      {"upright on a landscape display: the height sets the size", 720, 1280, {0, 0, 1920, 1080}, {}, {656, 0, 607, 1080}},
      {"exactly the display", 1920, 1080, {0, 0, 1920, 1080}, {}, {0, 0, 1920, 1080}},
      {"a second display to the right", 1280, 720, {1920, 0, 2560, 1440}, {}, {2560, 360, 1280, 720}},
      {"a display reporting nothing usable: still a window", 1280, 720, {0, 0, 0, 0}, {}, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    const ScreenArea a = engine::placeWindow(c.width, c.height, c.usable, c.frame);
    EXPECT_EQ(a, c.placed) << c.what << ": got " << a.x << "," << a.y << " " << a.width << "x" << a.height;
  }
}

}  // namespace
