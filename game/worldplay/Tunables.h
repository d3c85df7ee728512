#pragma once
// How near the view a generated world's lava, jump pads and loot boxes must be to stand in the
// scene. The places the view looks from are the character and the camera (which trails it, and
// glides after it when it is put somewhere else); an object stands while its chunk is within
// nearChunks of the chunk of either, and goes once it is further than farChunks from both, so that
// an object at the edge is not made and removed as the view sways.
#include "game/world/WorldEdits.h"

namespace game::worldplay::tunables {

struct ChunkReach {
  int across = 0, up = 0;
};

inline constexpr ChunkReach nearChunks{4, 3};
inline constexpr ChunkReach farChunks{nearChunks.across + 1, nearChunks.up + 1};

// The most the view shows either way of the camera, with the follow camera zoomed out as far as it
// goes (an orthographic half-height of 12 units): across, on the widest screen the game fits
// (32:9); up and down, on the tallest (9:16), where the camera keeps the span across of a 1.25
// aspect and grows vertically, and pitched down by 14.63 degrees, which stretches what it shows of
// the ground by 1 / cos 14.63 and shows it up to 2.6 units lower than the camera stands.
inline constexpr float widestHalfView = 12.0f * 32 / 9;
inline constexpr float tallestHalfView = 12.0f * 1.25f * 16 / 9 * 1.0335f + 2.6f;
// Every cell within nearChunks * chunkSize of the chunk a place is in counts as near it: that has
// to hold the view with room to spare, so that objects are made before they come into sight.
static_assert(nearChunks.across * world::chunkSize >= widestHalfView + world::chunkSize,
              "objects must be made a chunk before the widest view reaches them");
static_assert(nearChunks.up * world::chunkSize >= tallestHalfView + world::chunkSize,
              "objects must be made a chunk before the tallest view reaches them");

}  // namespace game::worldplay::tunables
