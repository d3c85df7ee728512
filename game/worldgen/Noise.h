#pragma once
// Integer value noise: a hash of the seed and a lattice point gives each point a value of 0 to
// 255, and a smoothstep in whole numbers blends neighbouring points. Whole numbers only, so a
// world comes out the same on every machine and in every build, the web's included.
#include <cstdint>

namespace game::worldgen {

// Streams of the noise, one per use, so that the ground, the caves and the features of one
// seed do not follow one another.
enum class Stream : uint64_t { hills = 1, tunnels, tunnelsFine, caverns, slots, slotPlaces, pitDepths };

inline uint64_t mixBits(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

inline uint64_t hashOf(uint64_t seed, Stream stream, int64_t i, int64_t j = 0) {
  uint64_t h = mixBits(seed + 0x9e3779b97f4a7c15ULL * static_cast<uint64_t>(stream));
  h = mixBits(h ^ static_cast<uint64_t>(i));
  return mixBits(h ^ (static_cast<uint64_t>(j) * 0xd6e8feb86659fd93ULL));
}

inline int latticeValue(uint64_t seed, Stream stream, int64_t i, int64_t j = 0) {
  return static_cast<int>(hashOf(seed, stream, i, j) & 0xff);
}

// The blend weight, 0 to 256, at `offset` of a lattice spacing of 1 << shift: 256 (3t^2 - 2t^3).
inline int smoothWeight(int offset, int shift) {
  const int64_t f = offset, spacing = int64_t{1} << shift;
  return static_cast<int>(((3 * f * f * spacing - 2 * f * f * f) * 256) >> (3 * shift));
}

inline int64_t blend(int64_t a, int64_t b, int weight) { return a * (256 - weight) + b * weight; }

}  // namespace game::worldgen
