#include "game/worldgen/Terrain.h"

#include <algorithm>
#include <cstdlib>

#include "game/worldgen/Noise.h"

namespace game::worldgen {

namespace {

namespace t = tunables;

// Columns a feature takes either side of its first column, its cleared rock included.
struct Span {
  int left, right;
};

Span spanOf(Feature::Kind kind) {
  switch (kind) {
    case Feature::Kind::tree: return {1, 1};
    case Feature::Kind::lava: return {1, t::lavaWidth};
    case Feature::Kind::pit: return {t::pitRockMargin, t::pitWidth + t::chamberLength + t::pitRockMargin - 1};
    case Feature::Kind::box: return {0, 0};
  }
  return {0, 0};
}

// The slot's roll, in thousandths, decides its feature, if any.
bool kindOfRoll(int roll, Feature::Kind& kind) {
  const std::pair<int, Feature::Kind> chances[] = {{t::treePerMille, Feature::Kind::tree},
                                                   {t::lavaPerMille, Feature::Kind::lava},
                                                   {t::pitPerMille, Feature::Kind::pit},
                                                   {t::boxPerMille, Feature::Kind::box}};
  for (const auto& [perMille, k] : chances) {
    if (roll < perMille) {
      kind = k;
      return true;
    }
    roll -= perMille;
  }
  return false;
}

}  // namespace

Terrain::Terrain(uint64_t seed, WorldSize size)
    : seed_(seed),
      size_(size),
      lowestGround_(t::groundMargin),
      highestGround_(size.height - 1 - t::groundMargin),
      spawnColumn_(size.width / 2),
      spawnGround_(std::clamp(hillHeight(size.width / 2), lowestGround_, highestGround_)) {}

int Terrain::hillHeight(int x) const {
  int64_t sum = 0;
  int64_t stream = 0;
  for (const auto& octave : t::hills) {
    const int64_t i = x >> octave.spacingShift;
    const int weight = smoothWeight(x & ((1 << octave.spacingShift) - 1), octave.spacingShift);
    const auto value = [&](int64_t at) {
      return latticeValue(seed_, Stream::hills, at, stream) - 128;
    };
    sum += blend(value(i), value(i + 1), weight) * octave.amplitudeQuarters;
    ++stream;
  }
  // The sum is in rows x 256 (the blend) x 128 (a value's full swing) x 4 (quarters): rounded.
  constexpr int scaleShift = 8 + 7 + 2;
  const int base = size_.height * t::groundPercent / 100;
  return base + static_cast<int>((sum + (int64_t{1} << (scaleShift - 1))) >> scaleShift);
}

int Terrain::ground(int x) const {
  // Flat at the spawn point, then free to differ from it by one row more with each column: the
  // clamps keep neighbouring columns within a row of each other, as the hills are.
  const int away = std::max(0, std::abs(x - spawnColumn_) - t::spawnFlat);
  const int offset = std::clamp(hillHeight(x) - spawnGround_, -away, away);
  return std::clamp(spawnGround_ + offset, lowestGround_, highestGround_);
}

bool Terrain::nearSpawn(int slot) const {
  const int first = slot * t::slotColumns, last = first + t::slotColumns - 1;
  return last >= spawnColumn_ - t::spawnFlat - 2 && first <= spawnColumn_ + t::spawnFlat + 2;
}

bool Terrain::flat(int x0, int x1, int row) const {
  for (int x = x0; x <= x1; ++x) {
    if (ground(x) != row) return false;
  }
  return true;
}

int Terrain::pitRockFirst(const Feature& pit) { return pit.x - t::pitRockMargin; }

int Terrain::pitRockLast(const Feature& pit) { return pit.x + spanOf(Feature::Kind::pit).right; }

bool Terrain::placePit(int x, int slot, Feature& out) const {
  // The floor lies so deep below the highest rim that the pad still throws the character over it.
  int rim = 0;
  for (int c = x - 1; c <= x + t::pitWidth; ++c) rim = std::max(rim, ground(c));
  const uint64_t roll = hashOf(seed_, Stream::pitDepths, slot);
  const int depth = t::shallowestPit + static_cast<int>(roll % (t::deepestPit - t::shallowestPit + 1));
  out.floor = rim - depth;
  if (out.floor - t::pitRockMargin <= t::caveLowestRow) return false;
  // A chamber needs a roof over all of it.
  out.chamber = (roll >> 32) % 2 == 0;
  for (int c = x + t::pitWidth; out.chamber && c < x + t::pitWidth + t::chamberLength; ++c) {
    out.chamber = ground(c) > out.floor + t::chamberHeight;
  }
  return true;
}

bool Terrain::slotFeature(int slot, Feature& out) const {
  if (nearSpawn(slot)) return false;
  const uint64_t roll = hashOf(seed_, Stream::slots, slot);
  if (!kindOfRoll(static_cast<int>(roll % 1000), out.kind)) return false;
  // One column clear at either edge of the slot and two off the world's walls.
  const Span span = spanOf(out.kind);
  const int first = std::max(slot * t::slotColumns + 1, 2) + span.left;
  const int last = std::min(slot * t::slotColumns + t::slotColumns - 2, size_.width - 3) - span.right;
  if (last < first) return false;
  out.x = first + static_cast<int>(hashOf(seed_, Stream::slotPlaces, slot) % (last - first + 1));
  out.ground = ground(out.x);
  switch (out.kind) {
    case Feature::Kind::tree:
      return flat(out.x - 1, out.x + 1, out.ground) &&
             out.ground + t::trunkHeight + 2 < size_.height - 1;
    case Feature::Kind::lava: return flat(out.x - 1, out.x + t::lavaWidth, out.ground);
    case Feature::Kind::pit: return placePit(out.x, slot, out);
    case Feature::Kind::box: return true;
  }
  return false;
}

std::vector<Feature> Terrain::features(int x0, int x1) const {
  std::vector<Feature> out;
  for (int slot = std::max(x0, 0) / t::slotColumns; slot * t::slotColumns < x1; ++slot) {
    Feature feature{};
    if (slotFeature(slot, feature)) out.push_back(feature);
  }
  return out;
}

}  // namespace game::worldgen
