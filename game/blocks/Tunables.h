#pragma once
// Block building's numbers in one place: the block layers and reach, the highlight colours, the
// placement offsets, the destroy multipliers and cancelling, and the pick-up's push.
#include <array>
#include <optional>

#include "engine/core/Math.h"

namespace game::blocks::tunables {

// Selectable blocks lie on this layer, one unit apart.
inline constexpr int blockLayer = 8;
// Temp placement blocks are triggers on a layer of their own: the character walks through them,
// and the placement ray sees them without seeing lava, jump pads or pick-ups.
inline constexpr int tempPlacementLayer = 9;
// A tapped block or temp placement block counts only strictly nearer than this to the character.
inline constexpr float reach = 4.0f;
// Blocks are cubes one unit across, centred on whole coordinates.
inline constexpr float halfBlock = 0.5f;
// The side test's rays: from a block's centre to just past its face.
inline constexpr float sideRayLength = 0.55f;

// Highlight: the selected block is grey, a forgotten one white again.
inline constexpr engine::Colour grey{0.5f, 0.5f, 0.5f, 1};
inline constexpr engine::Colour white{1, 1, 1, 1};

// Where the create button puts temp placement blocks, in this order: up, down, left, right.
inline const std::array<engine::Vec3, 4> placementOffsets{
    engine::Vec3(0, 1, 0), engine::Vec3(0, -1, 0), engine::Vec3(-1, 0, 0), engine::Vec3(1, 0, 0)};

// The destroy time's multiplier for the right-hand item's destroy rating (0 for an empty hand);
// none for a rating outside the table, which starts no destroy.
inline std::optional<float> destroyMultiplier(int destroyRating) {
  constexpr std::array<float, 6> multipliers{1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f};
  if (destroyRating < 0 || destroyRating >= static_cast<int>(multipliers.size())) return std::nullopt;
  return multipliers[static_cast<size_t>(destroyRating)];
}

// While a destroy runs: a reading of the cancel axis (Names.h) at or past this much cancels it; the
// character turns toward the block at this rate (a factor per second).
inline constexpr float cancelAxis = 0.1f;
inline constexpr float turnRate = 5.0f;

// The push a dropped pick-up gets, drawn uniformly (both ends possible): a force (x, y, 0) and a
// torque (0, a, b), in the continuous mode.
inline constexpr float pushSideways = 30.0f;
inline constexpr float pushUpMin = 10.0f, pushUpMax = 30.0f;
inline constexpr float spinMin = 10.0f, spinMax = 30.0f;

}  // namespace game::blocks::tunables
