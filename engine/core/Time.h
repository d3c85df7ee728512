#pragma once
#include <cstdint>

namespace engine {

// Game time of the current frame. `time` is the game time at the start of this frame.
struct Time {
  double time = 0;
  float deltaTime = 0;
  uint64_t frameCount = 0;
  float fixedDeltaTime = 0.02f;  // 50 Hz physics
  int targetFrameRate = -1;      // -1: platform default
};

}  // namespace engine
