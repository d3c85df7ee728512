#pragma once
// Particle systems filed by the grid cell their emitter stands in, so that a view finds the
// systems it may see without looking at all of them.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Frustum.h"

namespace engine {

class ParticleSystem;

class ParticleCells {
 public:
  // Systems reaching further than a cell from their emitter are looked at by every view.
  static constexpr float cellSize = 16;

  void add(ParticleSystem& system);
  void remove(ParticleSystem& system);
  // Files the system again where its emitter now is.
  void moved(ParticleSystem& system);
  // Systems whose particles may lie inside the frustum (some that do not, too).
  void collect(const Frustum& frustum, std::vector<ParticleSystem*>& out) const;

 private:
  using Cell = std::array<int32_t, 3>;
  struct CellHash {
    size_t operator()(const Cell& c) const {
      return static_cast<size_t>(static_cast<uint32_t>(c[0]) * 73856093u ^ static_cast<uint32_t>(c[1]) * 19349663u ^
                                 static_cast<uint32_t>(c[2]) * 83492791u);
    }
  };
  static Cell cellOf(const Vec3& p);
  void collectCell(const Frustum& frustum, const std::vector<ParticleSystem*>& members,
                   std::vector<ParticleSystem*>& out) const;
  void collectAll(const Frustum& frustum, std::vector<ParticleSystem*>& out) const;

  std::unordered_map<Cell, std::vector<ParticleSystem*>, CellHash> cells_;
  std::vector<ParticleSystem*> wide_;
  Cell min_{0, 0, 0}, max_{0, 0, 0};  // cells ever used
  bool used_ = false;
};

}  // namespace engine
