// Making a generated world of each size on one core, one chunk made alone (as a damaged chunk is
// made again), and the digest of a whole world's cells.
#include <benchmark/benchmark.h>

#include "game/worldgen/WorldGenerator.h"

namespace {

namespace gw = game::worldgen;

const gw::WorldSize sizes[] = {gw::tunables::small, gw::tunables::medium, gw::tunables::large};

void generateWorld(benchmark::State& state) {
  const gw::WorldSize size = sizes[state.range(0)];
  uint64_t seed = 1;
  for (auto _ : state) {
    gw::GeneratedWorld world = gw::generateWorld(seed++, size);
    benchmark::DoNotOptimize(world.blocks.cells.data());
  }
  const double cells = static_cast<double>(size.width) * size.height;
  state.counters["cells"] = cells;
  state.counters["cells/s"] = benchmark::Counter(cells, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(generateWorld)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Chunks on the surface of the large world, where the ground, the caves and the features all
// have to be worked out.
void generateChunk(benchmark::State& state) {
  const gw::WorldSize size = gw::tunables::large;
  const int row = size.height * gw::tunables::groundPercent / 100 / gw::tunables::chunkCells;
  int column = 0;
  for (auto _ : state) {
    engine::BlockSection chunk = gw::generateChunk(1, size, column, row);
    benchmark::DoNotOptimize(chunk.cells.data());
    column = (column + 37) % (size.width / gw::tunables::chunkCells);
  }
}
BENCHMARK(generateChunk)->Unit(benchmark::kMicrosecond);

void digestLargeWorld(benchmark::State& state) {
  const gw::GeneratedWorld world = gw::generateWorld(1, gw::tunables::large);
  for (auto _ : state) benchmark::DoNotOptimize(gw::cellDigest(world.blocks));
}
BENCHMARK(digestLargeWorld)->Unit(benchmark::kMillisecond);

}  // namespace
