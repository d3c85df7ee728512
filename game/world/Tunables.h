#pragma once
// The world choice's sizes and seeds, and how the world folder keeps a generated world.
#include <cstdint>

#include "game/world/WorldChoice.h"

namespace game::world::tunables {

inline constexpr WorldSize smallWorld{4200, 1200};
inline constexpr WorldSize mediumWorld{6400, 1800};
inline constexpr WorldSize largeWorld{8400, 2400};
// The size the window offers first.
inline constexpr WorldSize defaultWorld = smallWorld;

// Seeds run from 0 to this: every seed then reads the same in the state dump's JSON and in any
// tool that reads numbers as doubles.
inline constexpr std::uint64_t maxSeed = 4294967295u;

// A save writes the chunks it changed into one new file. When the files the world keeps would
// number more than this, the chunks of the oldest go into the new file too, so that a long game
// neither piles up files nor keeps stale chunks in them for ever.
inline constexpr int maxChunkFiles = 16;

}  // namespace game::world::tunables
