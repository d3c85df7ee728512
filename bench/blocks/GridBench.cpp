// The block grid at scale, headless, in the real world scene: a world of W x H cells (the lower
// half solid, a cave row every 8th row) filled into a grid in code and woken as a scene's grid
// wakes, to its first world frame (colliders built, the view's chunks meshed); its teardown;
// resident memory per block (steady, after the first frame, and the peak of the load); a
// block's edit until mesh and collider show it; and a whole frame.
//
//   build/release/bench/blocks/grid_bench
//
// Sizes: 1000 x 1000 (~0.5M blocks, ~1M cells) and 8400 x 2400 (20M cells, ~10M blocks).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <memory>

#include "bench/support/GameSession.h"
#include "engine/cells/Cells.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScene.h"

namespace {

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

long residentBytes() {
  malloc_trim(0);
  const auto memory = engine::processMemory();
  return memory ? memory->residentKiB * 1024 : 0;
}

bench::GameSession& session() {
  static bench::GameSession s("grid", BLOCKSIDE_CONTENT_DIR);
  return s;
}

engine::GameObject& makeGrid(engine::Engine& e, int width, int height) {
  engine::GameObject& holder = e.world().create("Blocks");
  auto& grid = holder.addComponent<engine::BlockGrid>();
  const engine::CellId stone = grid.cells().typeId({"Stone Block", "Stone Block", 8});
  const engine::CellId dirt = grid.cells().typeId({"Grass Block", "Grass Block", 8});
  std::vector<engine::CellId> cells(static_cast<size_t>(width) * static_cast<size_t>(height), engine::air);
  for (int y = 0; y < height / 2; ++y)
    for (int x = 0; x < width; ++x)
      if (y % 8 != 3 || x % 5 == 0) cells[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = y + 4 > height / 2 ? dirt : stone;
  grid.cells().fill(-width / 2, -height / 2, width, height, cells);
  return holder;
}

// The first world frame's CPU work: physics takes the colliders in, the view's chunks are meshed.
void firstFrame(engine::Engine& e) {
  e.get<engine::Physics>().gridBoxes();
  auto& scene = e.get<engine::RenderScene>();
  std::vector<engine::Chunk*> chunks;
  std::vector<engine::MeshRenderer*> singles;
  if (engine::Camera* camera = engine::Camera::main(e)) scene.collect(engine::viewOf(*camera, {1280, 720}), chunks, singles);
}

void BM_GridLoad(benchmark::State& state) {
  engine::Engine& e = session().engine();
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  size_t blocks = 0;
  double peak = 0, steady = 0;
  for (auto _ : state) {
    const long before = residentBytes();
    const auto t0 = Clock::now();
    engine::GameObject& holder = makeGrid(e, width, height);
    e.world().awaken(holder);
    firstFrame(e);
    state.SetIterationTime(secondsSince(t0));
    blocks = holder.getComponent<engine::BlockGrid>()->cells().blockCount();
    const auto memory = engine::processMemory();
    peak = memory ? double(memory->residentKiB * 1024 - before) : 0;
    steady = double(residentBytes() - before);
    e.world().destroy(holder);
    e.world().endFrame(e.time().time);
  }
  state.counters["blocks"] = double(blocks);
  state.counters["residentBytesPerBlock"] = steady / double(blocks);
  state.counters["loadResidentBytesPerBlock"] = peak / double(blocks);
}

void BM_GridTeardown(benchmark::State& state) {
  engine::Engine& e = session().engine();
  for (auto _ : state) {
    engine::GameObject& holder = makeGrid(e, int(state.range(0)), int(state.range(1)));
    e.world().awaken(holder);
    firstFrame(e);
    const auto t0 = Clock::now();
    e.world().destroy(holder);
    e.world().endFrame(e.time().time);
    state.SetIterationTime(secondsSince(t0));
  }
}

// One cell broken and put back, each until the chunk's mesh is rebuilt and its collider taken in.
void BM_GridEdit(benchmark::State& state) {
  engine::Engine& e = session().engine();
  engine::GameObject& holder = makeGrid(e, int(state.range(0)), int(state.range(1)));
  e.world().awaken(holder);
  firstFrame(e);
  auto& grid = *holder.getComponent<engine::BlockGrid>();
  auto& batches = e.get<engine::RenderScene>().batches();
  const engine::CellId stone = grid.cells().at(0, -10);
  // Every chunk meshed once first: the loop then finds only the edit's chunk dirty.
  for (size_t i = 0; i < batches.chunkCount(); ++i) batches.refresh(batches.chunk(static_cast<uint32_t>(i)));
  bool broken = false;
  for (auto _ : state) {
    broken = !broken;
    grid.cells().set(0, -10, broken ? engine::air : stone);
    e.get<engine::Physics>().raycast(engine::Vec3(0, -10, -5), engine::Vec3(0, 0, 1));
    for (size_t i = 0; i < batches.chunkCount(); ++i)
      if (engine::Chunk& c = batches.chunk(static_cast<uint32_t>(i)); c.dirty) batches.refresh(c);
  }
  e.world().destroy(holder);
  e.world().endFrame(e.time().time);
}

}  // namespace

BENCHMARK(BM_GridLoad)->Args({1000, 1000})->Args({8400, 2400})->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridTeardown)->Args({1000, 1000})->Args({8400, 2400})->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridEdit)->Args({1000, 1000})->Args({8400, 2400})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
