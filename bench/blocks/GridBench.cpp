// The block grid at scale, headless, in the real world scene with its authored blocks taken
// away: a world of W x H cells (solid below y = 20, where the character stands, with a row of
// caves every 8th row) made from a block section in code and woken as a scene's grid wakes.
//
//   build/release/bench/blocks/grid_bench
//
// BM_GridLoad: to the first world frame (colliders built, the view's chunks meshed), with the
//   process's resident memory per block after it ("residentBytesPerBlock", the free heap given
//   back) and at its end before that ("loadResidentBytesPerBlock", the load's peak);
// BM_GridTeardown: the grid's object destroyed and released, as a scene switch does;
// BM_GridFrame: a whole world frame (the game's frame and the renderer's CPU share);
// BM_GridEdit: a block broken or put back under the camera until the frame's view has its mesh
//   and a ray its collider;
// BM_GridDump: the state dump (every block in blocks.list).
// Sizes: 100 x 100 (10k cells), 1000 x 1000 (1M cells) and 8400 x 2400 (20M cells).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <memory>

#include "app/StateDump.h"
#include "bench/support/GameSession.h"
#include "engine/cells/Cells.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScene.h"
#include "engine/scene/PlaceBlocks.h"

namespace {

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }
constexpr int surface = 20;

long residentBytes() {
  malloc_trim(0);
  const auto memory = engine::processMemory();
  return memory ? memory->residentKiB * 1024 : 0;
}

// The world scene without its authored blocks (its grid, or block objects): the bench's grid is
// the only ground.
bench::GameSession& session() {
  static std::unique_ptr<bench::GameSession> s = [] {
    auto made = std::make_unique<bench::GameSession>("grid", BLOCKSIDE_CONTENT_DIR);
    engine::World& world = made->engine().world();
    world.forEachObject([&](engine::GameObject& o) {
      if (o.layer() == 8 || o.name() == "Bedrock" || o.getComponent<engine::BlockGrid>()) world.destroy(o);
    });
    world.endFrame(made->engine().time().time);
    return made;
  }();
  return *s;
}

engine::BlockSection sectionOf(int width, int height) {
  engine::BlockSection section;
  section.originX = -width / 2;
  section.originY = surface - height;
  section.width = width;
  section.height = height;
  section.legend = {{"Stone Block", "Stone Block", 8}, {"Grass Block", "Grass Block", 8}};
  section.cells.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (y % 8 != 3 || x % 5 == 0) section.cells[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = y + 3 >= height ? 2 : 1;
  return section;
}

engine::BlockGrid& makeGrid(engine::Engine& e, const engine::BlockSection& section) {
  return engine::placeBlocks(e.world(), section);
}

void dropGrid(engine::Engine& e, engine::BlockGrid& grid) {
  e.world().destroy(grid.gameObject());
  e.world().endFrame(e.time().time);
}

// The first world frame's CPU work: physics takes the colliders in, the view's chunks are meshed.
void firstFrame(engine::Engine& e) {
  e.get<engine::Physics>().raycast(engine::Vec3(0, surface + 5, 0), engine::Vec3(0, -1, 0));
  session().refreshView();
}

void BM_GridLoad(benchmark::State& state) {
  engine::Engine& e = session().engine();
  const auto section = sectionOf(int(state.range(0)), int(state.range(1)));
  size_t blocks = 0;
  double peak = 0, steady = 0;
  for (auto _ : state) {
    const long before = residentBytes();
    const auto t0 = Clock::now();
    engine::BlockGrid& grid = makeGrid(e, section);
    const double made = secondsSince(t0);
    e.get<engine::Physics>().raycast(engine::Vec3(0, surface + 5, 0), engine::Vec3(0, -1, 0));
    const double collided = secondsSince(t0) - made;
    session().refreshView();
    state.SetIterationTime(secondsSince(t0));
    state.counters["gridSeconds"] = made;
    state.counters["colliderSeconds"] = collided;
    blocks = grid.cells().blockCount();
    const auto memory = engine::processMemory();
    peak = memory ? double(memory->residentKiB * 1024 - before) : 0;
    steady = double(residentBytes() - before);
    dropGrid(e, grid);
  }
  state.counters["blocks"] = double(blocks);
  state.counters["residentBytesPerBlock"] = steady / double(blocks);
  state.counters["loadResidentBytesPerBlock"] = peak / double(blocks);
}

void BM_GridTeardown(benchmark::State& state) {
  engine::Engine& e = session().engine();
  const auto section = sectionOf(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) {
    engine::BlockGrid& grid = makeGrid(e, section);
    firstFrame(e);
    const auto t0 = Clock::now();
    dropGrid(e, grid);
    state.SetIterationTime(secondsSince(t0));
  }
}

void BM_GridFrame(benchmark::State& state) {
  engine::Engine& e = session().engine();
  engine::BlockGrid& grid = makeGrid(e, sectionOf(int(state.range(0)), int(state.range(1))));
  for (int i = 0; i < 120; ++i) session().frame();  // the character lands, the view settles
  for (auto _ : state) session().frame();
  dropGrid(e, grid);
}

// Under the camera, so that the view holds the chunk; the frame's renderer share and a ray find
// mesh and collider current.
void BM_GridEdit(benchmark::State& state) {
  engine::Engine& e = session().engine();
  engine::BlockGrid& grid = makeGrid(e, sectionOf(int(state.range(0)), int(state.range(1))));
  for (int i = 0; i < 60; ++i) session().frame();
  const engine::Vec3 at = engine::Camera::main(e)->transform().position();
  const int x = int(std::round(at.x)), y = surface - 2;
  const engine::CellId was = grid.cells().at(x, y);
  auto& physics = e.get<engine::Physics>();
  bool broken = false;
  for (auto _ : state) {
    broken = !broken;
    grid.cells().set(x, y, broken ? engine::air : was);
    session().refreshView();
    benchmark::DoNotOptimize(physics.raycast(engine::Vec3(float(x), float(y), -5), engine::Vec3(0, 0, 1)));
  }
  dropGrid(e, grid);
}

void BM_GridDump(benchmark::State& state) {
  engine::Engine& e = session().engine();
  engine::BlockGrid& grid = makeGrid(e, sectionOf(int(state.range(0)), int(state.range(1))));
  for (int i = 0; i < 3; ++i) session().frame();
  size_t listed = 0;
  for (auto _ : state) listed = app::makeStateDump(e)["blocks"]["list"].size();
  state.counters["listed"] = double(listed);
  dropGrid(e, grid);
}

}  // namespace

BENCHMARK(BM_GridLoad)->Args({1000, 1000})->Args({8400, 2400})->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridTeardown)->Args({1000, 1000})->Args({8400, 2400})->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridFrame)->Args({100, 100})->Args({1000, 1000})->Args({8400, 2400})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridEdit)->Args({100, 100})->Args({1000, 1000})->Args({8400, 2400})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridDump)->Args({1000, 1000})->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
