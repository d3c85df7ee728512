/*
 * Files particle systems by grid cell so that a view tests only those near its volume, and keeps
 * far-reaching ones in a separate list that each query tests. The slot inside each system records
 * where it was filed, which is how it is found again after its emitter has moved. Cells only
 * narrow the search: the frustum test on a system's own box decides.
 */
#include "engine/render/ParticleCells.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

// Floor, not truncation, keeps cells even across zero: x = -5 falls in cell -1, while a cast alone
// would put it in cell 0.
ParticleCells::Cell ParticleCells::cellOf(const Vec3& p) {
  return {static_cast<int32_t>(std::floor(p.x / cellSize)), static_cast<int32_t>(std::floor(p.y / cellSize)),
          static_cast<int32_t>(std::floor(p.z / cellSize))};
}

void ParticleCells::add(ParticleSystem& system) {
  ParticleSlot& slot = system.particleSlot();
  const Vec3 at = system.transform().position();
  slot.wide = system.reach() > cellSize;
  if (slot.wide) return wide_.push_back(&system);
  const Cell cell = cellOf(at);
  slot.cell = cell;
  cells_[cell].push_back(&system);
  for (int a = 0; a < 3; ++a) {
    min_[a] = used_ ? std::min(min_[a], cell[a]) : cell[a];
    max_[a] = used_ ? std::max(max_[a], cell[a]) : cell[a];
  }
  used_ = true;
}

// Looks in the slot's recorded place, since the current position or reach may already belong
// elsewhere.
void ParticleCells::remove(ParticleSystem& system) {
  const ParticleSlot& slot = system.particleSlot();
  if (slot.wide) return void(std::erase(wide_, &system));
  auto it = cells_.find(slot.cell);
  if (it == cells_.end()) return;
  std::erase(it->second, &system);
  if (it->second.empty()) cells_.erase(it);
}

void ParticleCells::moved(ParticleSystem& system) {
  // Removal must come first, because add overwrites the slot that remove relies on.
  remove(system);
  add(system);
}

void ParticleCells::collectCell(const Frustum& frustum, const std::vector<ParticleSystem*>& members,
                                std::vector<ParticleSystem*>& out) const {
  for (ParticleSystem* s : members) {
    const Vec3 at = s->transform().position();
    const Vec3 reach(s->reach());
    if (frustum.intersects(Bounds{at - reach, at + reach})) out.push_back(s);
  }
}

void ParticleCells::collect(const Frustum& frustum, std::vector<ParticleSystem*>& out) const {
  collectCell(frustum, wide_, out);
  if (!used_) return;
  // The cells under the box around the view volume, widened by one (a system reaches no further
  // than a cell beyond its own), within the cells in use.
  Vec3 low = frustum.corners[0], high = frustum.corners[0];
  for (const Vec3& c : frustum.corners) {
    low = glm::min(low, c);
    high = glm::max(high, c);
  }
  Cell from, to;
  // A double, so that multiplying three wide ranges cannot overflow an integer.
  double count = 1;
  for (int a = 0; a < 3; ++a) {
    // A volume from x = -5 to 40 covers cells -1 to 2, widened to -2 to 3.
    const float lowCell = std::floor(low[a] / cellSize) - 1, highCell = std::floor(high[a] / cellSize) + 1;
    if (!std::isfinite(lowCell) || !std::isfinite(highCell)) return collectAll(frustum, out);
    from[a] = static_cast<int32_t>(std::max(lowCell, static_cast<float>(min_[a])));
    to[a] = static_cast<int32_t>(std::min(highCell, static_cast<float>(max_[a])));
    // The volume misses the used range on this axis, so no filed cell can match.
    if (from[a] > to[a]) return;
    count *= to[a] - from[a] + 1;
  }
  // When the range holds more cells than are occupied, walking the occupied ones takes fewer
  // steps.
  if (count > static_cast<double>(cells_.size())) return collectAll(frustum, out);
  for (int32_t z = from[2]; z <= to[2]; ++z)
    for (int32_t y = from[1]; y <= to[1]; ++y)
      for (int32_t x = from[0]; x <= to[0]; ++x)
        if (auto it = cells_.find(Cell{x, y, z}); it != cells_.end()) collectCell(frustum, it->second, out);
}

void ParticleCells::collectAll(const Frustum& frustum, std::vector<ParticleSystem*>& out) const {
  for (const auto& [cell, members] : cells_) collectCell(frustum, members, out);
}

}  // namespace engine
