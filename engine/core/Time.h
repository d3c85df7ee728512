#pragma once
#include <cstdint>

namespace engine {

// Frame time, on two clocks. The world's (`time`, `deltaTime`) runs at `timeScale` times the
// frame's own (`unscaledTime`, `unscaledDeltaTime`): at 0 the world stands still (physics, the
// world's animators and particles, routines waiting seconds, whatever moves by deltaTime), while
// the UI and what is not the world (its animators, sounds, advertisements, the caret) go on by
// the frame's own clock. Both times count the current frame's step already.
struct Time {
  double time = 0;
  float deltaTime = 0;
  double unscaledTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  uint64_t frameCount = 0;
  float fixedDeltaTime = 0.02f;  // 50 Hz physics
  int targetFrameRate = -1;      // -1: platform default

  bool worldStill() const { return timeScale == 0; }
};

}  // namespace engine
