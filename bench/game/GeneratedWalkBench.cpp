// A walk across a large generated world (8400 x 2400 cells, seed 7): the character is carried
// along the surface four cells a frame from one wall to the other, with the renderer's CPU share
// (the chunks in view and their meshes) and the physics step in each frame. Counters: the
// process's resident memory (MiB) after the first tenth of the walk, at the middle and at the
// end, and its peak; the scene's objects at the same three points, and of them the generator's lava,
// pads and boxes standing in it (roots); the median frame of the first and of the last tenth of the
// walk (ms).
//
//   build/release/bench/game/generated_walk_bench
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/support/GameSession.h"
#include "engine/cells/Cells.h"
#include "engine/core/World.h"
#include "engine/platform/ProcessMemory.h"
#include "game/worldplay/World_Features.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int width = 8400, height = 2400, stride = 4;

const std::string intoLargeWorld = bench::toWorldChoice("7", "UI_Button_SizeLarge") + "\npress UI_Button_WorldStart\nseconds 3";

double mib() {
  malloc_trim(0);
  const auto memory = engine::processMemory();
  return memory ? static_cast<double>(memory->residentKiB) / 1024 : 0;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double featuresStanding(engine::Engine& engine) {
  engine::GameObject* features = engine.world().find("WorldFeatures");
  auto* component = features ? features->getComponent<game::World_Features>() : nullptr;
  return component ? static_cast<double>(component->placedCount()) : 0;
}

int surface(const engine::CellGrid& cells, int x) {
  for (int y = height - 1; y > 0; --y)
    if (cells.at(x, y) != engine::air) return y;
  return 0;
}

void BM_WalkAcrossALargeWorld(benchmark::State& state) {
  bench::GameSession s("walk", BLOCKSIDE_CONTENT_DIR);
  if (!s.error().empty() || !s.script(intoLargeWorld)) {
    state.SkipWithError(s.error().c_str());
    return;
  }
  engine::BlockGrid* grid = s.engine().get<engine::Cells>().activeGrid();
  engine::GameObject* character = s.engine().world().find("Character");
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
  if (!grid || !character || !grid->cells().bounds(minX, minY, maxX, maxY) || maxX != width - 1) {
    state.SkipWithError("the large generated world did not start");
    return;
  }
  std::vector<double> frames;
  double tenth = 0, middle = 0;
  size_t objectsAtATenth = 0, objectsAtTheMiddle = 0;
  double featuresAtATenth = 0, featuresAtTheMiddle = 0;
  for (auto _ : state) {
    for (int x = 2; x < width - 2; x += stride) {
      character->transform().setPosition({static_cast<float>(x), static_cast<float>(surface(grid->cells(), x)) + 1.3f, 0});
      const auto t0 = Clock::now();
      s.refreshView();
      s.frame();
      frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      if (x / stride == width / stride / 10) {
        tenth = mib();
        objectsAtATenth = s.engine().world().objectCount();
        featuresAtATenth = featuresStanding(s.engine());
      }
      if (x / stride == width / stride / 2) {
        middle = mib();
        objectsAtTheMiddle = s.engine().world().objectCount();
        featuresAtTheMiddle = featuresStanding(s.engine());
      }
    }
  }
  const size_t part = frames.size() / 10;
  state.counters["residentMiBAtATenth"] = tenth;
  state.counters["residentMiBAtTheMiddle"] = middle;
  state.counters["residentMiBAtTheEnd"] = mib();
  state.counters["objectsAtATenth"] = static_cast<double>(objectsAtATenth);
  state.counters["objectsAtTheMiddle"] = static_cast<double>(objectsAtTheMiddle);
  state.counters["objectsAtTheEnd"] = static_cast<double>(s.engine().world().objectCount());
  state.counters["featuresAtATenth"] = featuresAtATenth;
  state.counters["featuresAtTheMiddle"] = featuresAtTheMiddle;
  state.counters["featuresAtTheEnd"] = featuresStanding(s.engine());
  state.counters["peakResidentMiB"] = static_cast<double>(engine::processMemory()->peakResidentKiB) / 1024;
  state.counters["firstTenthFrameMs"] = median({frames.begin(), frames.begin() + static_cast<long>(part)});
  state.counters["lastTenthFrameMs"] = median({frames.end() - static_cast<long>(part), frames.end()});
}

BENCHMARK(BM_WalkAcrossALargeWorld)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
