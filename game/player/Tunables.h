#pragma once
// The character's numbers: where a new game starts, how it walks and jumps, its health, and what
// lava costs it.
#include "engine/core/Math.h"

namespace game::tunables {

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

}  // namespace game::tunables
