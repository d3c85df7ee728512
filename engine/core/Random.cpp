#include "engine/core/Random.h"

namespace engine {
namespace {

uint64_t splitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::reseed(uint64_t seed) {
  for (auto& s : state_) s = splitMix(seed);
}

// xoshiro256**: small, fast and identical everywhere, unlike the standard distributions.
uint64_t Random::next() {
  const uint64_t result = rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

int Random::range(int low, int high) {
  if (high <= low) return low;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low);
  // Rejection keeps the draw uniform for spans that do not divide 2^64.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t x;
  do x = next(); while (x >= limit);
  return static_cast<int>(low + static_cast<int64_t>(x % span));
}

float Random::range(float low, float high) {
  // 24 bits over (2^24 - 1) reaches both 0 and 1 exactly.
  const float unit = static_cast<float>(next() >> 40) / 16777215.0f;
  return low + (high - low) * unit;
}

}  // namespace engine
