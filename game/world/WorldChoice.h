// The world the player chose in the character creator: the authored world, or a generated one
// of a seed and a size.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace game::world {

using engine::Failure;
using engine::Result;

// In cells.
struct WorldSize {
  int width = 0, height = 0;
  bool operator==(const WorldSize&) const = default;
};

struct WorldChoice {
  enum class Kind { authored, generated };
  Kind kind = Kind::authored;
  // Only for a generated world.
  std::uint64_t seed = 0;
  WorldSize size;

  static WorldChoice authored() { return {}; }
  static WorldChoice generated(std::uint64_t seed, WorldSize size) { return {Kind::generated, seed, size}; }
  bool operator==(const WorldChoice&) const = default;
};

// A seed as the player types it: a whole number from 0 to tunables::maxSeed, in decimal digits
// with spaces around them at most. Anything else is refused with the message the player reads.
Result<std::uint64_t, std::string> parseSeed(std::string_view text);

// The world the world scene enters for the player's choice. Generated worlds cannot be built
// yet, so every choice enters the authored world: this is the one place that decides it.
WorldChoice worldToEnter(const WorldChoice& chosen);

}  // namespace game::world
