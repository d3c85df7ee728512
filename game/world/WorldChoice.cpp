/*
 * Turns a typed seed into a number or a message for the player, and settles which world is
 * entered.
 */
#include "game/world/WorldChoice.h"

#include <charconv>

#include "game/world/Tunables.h"

namespace game::world {

namespace {

// Strips spaces only, so a tab stays and is refused as a non-digit.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string outOfRange() { return "The seed must be a whole number from 0 to " + std::to_string(tunables::maxSeed) + "."; }

}  // namespace

Result<std::uint64_t, std::string> parseSeed(std::string_view text) {
  const std::string_view digits = trimmed(text);
  if (digits.empty()) return Failure{std::string("Type a seed: a whole number from 0 to ") + std::to_string(tunables::maxSeed) + "."};
  // Turns away signs, points and inner spaces, such as "-5" or "1 2".
  if (digits.find_first_not_of("0123456789") != std::string_view::npos) return Failure{outOfRange()};
  std::uint64_t seed = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
  // The error code catches numbers too long for 64 bits, the comparison those just above the
  // limit, such as 4294967296.
  if (error != std::errc() || end != digits.data() + digits.size() || seed > tunables::maxSeed) return Failure{outOfRange()};
  return seed;
}

WorldChoice worldToEnter(const WorldChoice&) { return WorldChoice::authored(); }

}  // namespace game::world
