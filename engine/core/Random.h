#pragma once
#include <cstdint>

namespace engine {

// Seeded random numbers. Integer draws: lower bound inclusive, upper exclusive.
// Real draws: both bounds possible. The same seed gives the same sequence on every machine.
class Random {
 public:
  explicit Random(uint64_t seed = 0) { reseed(seed); }
  void reseed(uint64_t seed);

  int range(int lowInclusive, int highExclusive);
  float range(float low, float high);
  uint64_t next();

 private:
  uint64_t state_[4]{};
};

}  // namespace engine
