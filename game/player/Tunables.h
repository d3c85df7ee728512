#pragma once
// The player's numbers: where a new game starts, how the character walks and jumps, its health,
// what lava costs it, and the follow camera's close-up.
#include "engine/core/Math.h"

namespace game::player::tunables {

// Where a new game starts in the world.
inline const engine::Vec3 spawnPoint{13.8f, 27.3f, 0};

// Walking, in units per second, and turning toward the way it walks.
inline constexpr float movementSpeed = 5;
inline constexpr float rotateSpeed = 6.6f;
// The vertical speed a jump starts with, and the gravity that slows it (before the walking
// speed's scale).
inline constexpr float jumpHeight = 2.2f;
inline constexpr float gravity = 7;

inline constexpr int maxHealth = 10;

// Lava takes this much health on entering, and again every period while the character stays.
inline constexpr int lavaDamage = 4;
inline constexpr double lavaPeriodSeconds = 1.0;

// The close-up the open inventory asks for: the character turns to face the viewer (this yaw,
// in degrees), and the camera stands at this offset from it with this orthographic size.
inline constexpr float facingViewerYaw = 180.0f;
inline const engine::Vec3 closeUpOffset{1.85f, 1.5f, -10};
inline constexpr float closeUpOrthographicSize = 2.0f;
// The camera closes this share of the way to where it should stand per second (a lerp factor).
inline constexpr float cameraGlideRate = 5.0f;

}  // namespace game::player::tunables
