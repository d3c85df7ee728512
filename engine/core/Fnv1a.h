// FNV-1a, 64 bits: a quick hash that tells contents apart (a file's, a record's). Not for
// anything an adversary chooses against.
#pragma once

#include <cstdint>
#include <span>

namespace engine {

inline constexpr std::uint64_t fnv1aOffset = 0xcbf29ce484222325ull;

// Continues `hash` over `bytes`; start from fnv1aOffset.
inline std::uint64_t fnv1a(std::span<const std::uint8_t> bytes, std::uint64_t hash = fnv1aOffset) {
  for (std::uint8_t b : bytes) hash = (hash ^ b) * 0x100000001b3ull;
  return hash;
}

}  // namespace engine
