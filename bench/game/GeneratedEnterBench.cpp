// Entering a large generated world (8400 x 2400 cells, seed 7), from the press of a button to
// the first frame of the world scene with the character in it: a new world from the creator's
// world choice, and a saved one with edits in 10,000 chunks from the main menu's Load Game.
// The wall time counts every frame between, the menus' and the loading screen's among them;
// the loading screen's wait is game time, which a headless frame passes in microseconds.
//
//   build/release/bench/game/generated_enter_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/support/GameSession.h"
#include "engine/cells/Cells.h"
#include "engine/core/World.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int width = 8400, chunk = 16, edits = 10000;

const std::string toCreatorWorldChoice = bench::toWorldChoice("7", "UI_Button_SizeLarge");
const char* const saveAndQuit =
    "press UI_Button_Save\nseconds 0.5\npress UI_Button_SaveYes\nseconds 0.5\nkey tap Escape\nseconds 0.5\n"
    "press UI_Button_PauseQuit\nseconds 0.5\npress UI_Button_QuitNoSave\nseconds 3";

engine::BlockGrid* largeGrid(bench::GameSession& s) {
  engine::BlockGrid* grid = s.engine().get<engine::Cells>().activeGrid();
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
  return grid && grid->cells().bounds(minX, minY, maxX, maxY) && maxX == width - 1 ? grid : nullptr;
}

// Presses `button` and runs frames until the large world's first frame; its wall time in seconds.
double enter(bench::GameSession& s, const std::string& button) {
  const auto t0 = Clock::now();
  if (!s.script("press " + button)) return -1;
  for (int frame = 0; frame < 600; ++frame) {
    if (largeGrid(s) && s.engine().world().find("Character")) return std::chrono::duration<double>(Clock::now() - t0).count();
    s.frame();
  }
  return -1;
}

// One cell in each of `edits` chunks, spread along the surface's rows and below.
void editChunks(engine::BlockGrid& grid) {
  auto& cells = grid.cells();
  int made = 0;
  for (int cy = 40; cy < 150 && made < edits; ++cy)
    for (int cx = 1; cx < width / chunk - 1 && made < edits; cx += 5, ++made) cells.set(cx * chunk + 3, cy * chunk + 5, engine::air);
}

void BM_EnterALargeWorld(benchmark::State& state) {
  const bool saved = state.range(0) == 1;
  for (auto _ : state) {
    state.PauseTiming();
    bench::GameSession s("enter", BLOCKSIDE_CONTENT_DIR);
    if (!s.error().empty() || !s.script(toCreatorWorldChoice)) {
      state.SkipWithError(s.error().c_str());
      return;
    }
    if (saved) {
      if (enter(s, "UI_Button_WorldStart") < 0) {
        state.SkipWithError("the large world did not start");
        return;
      }
      editChunks(*largeGrid(s));
      if (!s.script(saveAndQuit)) {
        state.SkipWithError(s.error().c_str());
        return;
      }
    }
    state.ResumeTiming();
    const double seconds = enter(s, saved ? "UI_Button_LoadGame" : "UI_Button_WorldStart");
    if (seconds < 0) {
      state.SkipWithError("the large world did not start");
      return;
    }
    if (saved && largeGrid(s)->cells().at(chunk + 3, 40 * chunk + 5) != engine::air) {
      state.SkipWithError("the saved world came back without its edits");
      return;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_EnterALargeWorld)->ArgName("saved10kChunks")->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
