#include "engine/platform/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace engine {

ScreenArea placeWindow(int width, int height, const ScreenArea& usable, const WindowFrame& frame) {
  const int roomWidth = std::max(1, usable.width - frame.left - frame.right);
  const int roomHeight = std::max(1, usable.height - frame.top - frame.bottom);
  width = std::max(1, width);
  height = std::max(1, height);
  const double shrink = std::min({1.0, double(roomWidth) / width, double(roomHeight) / height});
  // Rounded down, so that the shrunk window never passes the room by a pixel (the small term
  // keeps a side that the shrink meets exactly from losing one to rounding).
  const auto shrunk = [&](int side, int room) {
    return std::clamp(static_cast<int>(std::floor(side * shrink + 1e-6)), 1, room);
  };
  const int w = shrunk(width, roomWidth), h = shrunk(height, roomHeight);
  return {usable.x + frame.left + (roomWidth - w) / 2, usable.y + frame.top + (roomHeight - h) / 2, w, h};
}

}  // namespace engine
