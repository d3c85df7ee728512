// Loading and tearing down the world scene, and what its blocks cost in memory, in the authored
// world (size 0) and in generated worlds of about 10k, 100k and 1M blocks (tools/scenes/worldgen.py,
// seed 1). The game is entered as a new player enters it; each iteration then tears the world
// down as a scene switch does (its objects destroyed, hooks run, released at the frame's end) and
// opens it again (file read, parse, build, awaken).
//
//   build/release/bench/game/world_load_bench --benchmark_repetitions=3
//
// Counters: "blocks"; "heapBytesPerBlock" (heap in use with the world loaded less heap in use with
// it torn down, per block: objects, components, physics, render bookkeeping); "residentBytesPerBlock"
// (the same from the process's resident memory, after returning free heap to the system).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <memory>

#include "bench/support/GameSession.h"
#include "bench/support/GeneratedWorld.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/scene/SceneManager.h"

namespace {

using Clock = std::chrono::steady_clock;
const char* const worldScene = "Scene_World_01";
// The size that stands for the generator's large world, a whole map of 8400 x 2400 cells.
constexpr int64_t largeWorld = 20'160'000;
constexpr int largeWidth = 8400, largeHeight = 2400;

double secondsBetween(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The session of the size last asked for: one world in memory at a time.
bench::GameSession* session(benchmark::State& state) {
  static std::unique_ptr<bench::GameSession> current;
  static int64_t currentSize = -1;
  const int64_t size = state.range(0);
  if (!current || currentSize != size) {
    current.reset();
    std::string error;
    const auto content = size == 0             ? std::filesystem::path(BLOCKSIDE_CONTENT_DIR)
                         : size == largeWorld ? bench::generatedWorld(largeWidth, largeHeight, error)
                                              : bench::generatedWorld(static_cast<size_t>(size), error);
    if (content.empty()) {
      state.SkipWithError(error.c_str());
      return nullptr;
    }
    current = std::make_unique<bench::GameSession>("load_" + std::to_string(size), content);
    currentSize = size;
  }
  if (!current->error().empty()) {
    state.SkipWithError(("the world did not start: " + current->error()).c_str());
    return nullptr;
  }
  return current.get();
}

// As a scene switch does it: every object of the scene destroyed, released at the frame's end,
// and the next physics step, which takes leaving level geometry out of physics.
void tearDown(engine::Engine& engine) {
  engine.world().destroyScene(engine.world().activeSceneId());
  engine.world().endFrame(engine.time().time);
  engine.get<engine::Physics>().step(1.0f / 60.0f);
}

void open(engine::Engine& engine) { engine.get<engine::SceneManager>().open(worldScene); }

size_t heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

long residentBytes() {
  malloc_trim(0);
  const auto memory = engine::processMemory();
  return memory ? memory->residentKiB * 1024 : 0;
}

void BM_WorldLoad(benchmark::State& state) {
  bench::GameSession* s = session(state);
  if (!s) return;
  for (auto _ : state) {
    tearDown(s->engine());
    const auto t0 = Clock::now();
    open(s->engine());
    state.SetIterationTime(secondsBetween(t0, Clock::now()));
  }
  state.counters["blocks"] = static_cast<double>(s->countBlocks());
}

void BM_WorldTeardown(benchmark::State& state) {
  bench::GameSession* s = session(state);
  if (!s) return;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    tearDown(s->engine());
    state.SetIterationTime(secondsBetween(t0, Clock::now()));
    open(s->engine());
  }
  state.counters["blocks"] = static_cast<double>(s->countBlocks());
}

// The scene file read from the page cache: what a load cannot go below.
void BM_SceneFileRead(benchmark::State& state) {
  bench::GameSession* s = session(state);
  if (!s) return;
  const auto file = s->contentFolder() / "Scenes" / (std::string(worldScene) + ".scene.json");
  size_t bytes = 0;
  for (auto _ : state) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_BlockMemory(benchmark::State& state) {
  bench::GameSession* s = session(state);
  if (!s) return;
  double heap = 0, resident = 0, blocks = 0;
  for (auto _ : state) {
    for (int i = 0; i < 3; ++i) s->frame();
    blocks = static_cast<double>(s->countBlocks());
    const size_t heapLoaded = heapInUse();
    const long residentLoaded = residentBytes();
    tearDown(s->engine());
    heap = static_cast<double>(heapLoaded) - static_cast<double>(heapInUse());
    resident = static_cast<double>(residentLoaded - residentBytes());
    open(s->engine());
  }
  state.counters["blocks"] = blocks;
  state.counters["heapBytesPerBlock"] = blocks > 0 ? heap / blocks : 0;
  state.counters["residentBytesPerBlock"] = blocks > 0 ? resident / blocks : 0;
}

// By size first, so that each world is made once.
void registerAll() {
  for (int64_t size : {int64_t(0), int64_t(10000), int64_t(100000), int64_t(1000000), largeWorld}) {
    benchmark::RegisterBenchmark("BM_SceneFileRead", BM_SceneFileRead)->Arg(size)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_WorldLoad", BM_WorldLoad)->Arg(size)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_WorldTeardown", BM_WorldTeardown)->Arg(size)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BlockMemory", BM_BlockMemory)->Arg(size)->Iterations(1)->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  registerAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
