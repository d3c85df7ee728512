// The real world scene run headless in generated worlds of about 10k, 100k and 1M blocks
// (tools/scenes/worldgen.py, seed 1): whole frames with the character standing at the spawn
// point, the physics step, and the UI's layout and draw list with nothing on screen changing and
// with one bar's fill changing every frame.
// After the runs it prints each size's time against the 10k world's (medians when repeated).
//
//   build/release/bench/game/game_bench --benchmark_repetitions=5
//
// The first run generates the worlds under the temporary folder (minutes for the largest).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

#include "bench/support/GameSession.h"
#include "bench/support/GeneratedWorld.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Ui.h"

namespace {

// The session of the size last asked for: one world in memory at a time.
bench::GameSession* session(benchmark::State& state) {
  static std::unique_ptr<bench::GameSession> current;
  static int64_t currentSize = 0;
  const int64_t size = state.range(0);
  if (!current || currentSize != size) {
    current.reset();
    std::string error;
    const auto content = bench::generatedWorld(static_cast<size_t>(size), error);
    if (content.empty()) {
      state.SkipWithError(error.c_str());
      return nullptr;
    }
    current = std::make_unique<bench::GameSession>("game_" + std::to_string(size), content);
    currentSize = size;
    for (int i = 0; i < 3 && current->error().empty(); ++i) current->frame();
  }
  if (!current->error().empty()) {
    state.SkipWithError(("the world did not start: " + current->error()).c_str());
    return nullptr;
  }
  state.counters["blocks"] = static_cast<double>(current->countBlocks());
  return current.get();
}

void BM_WorldFrame(benchmark::State& state) {
  bench::GameSession* s = session(state);
  if (!s) return;
  for (auto _ : state) s->frame();
}

void BM_PhysicsStep(benchmark::State& state) {
  bench::GameSession* s = session(state);
  if (!s) return;
  auto& physics = s->engine().get<engine::Physics>();
  for (auto _ : state) physics.step(1.0f / 60.0f);
}

void BM_UiFrame(benchmark::State& state) {
  bench::GameSession* s = session(state);
  if (!s) return;
  auto& ui = s->engine().get<engine::Ui>();
  for (auto _ : state) {
    ui.layout();
    benchmark::DoNotOptimize(ui.drawList().quads.size());
  }
}

// The health bar's fill moves every frame: the rest of the UI keeps its quads.
void BM_UiFrameOneChange(benchmark::State& state) {
  bench::GameSession* s = session(state);
  if (!s) return;
  auto& ui = s->engine().get<engine::Ui>();
  const engine::GameObject* bar = s->engine().world().find("UI_HealthBar");
  engine::UiImage* fill = bar ? bar->transform().child(0)->gameObject().getComponent<engine::UiImage>() : nullptr;
  if (!fill) return state.SkipWithError("no UI_HealthBar fill in the world scene");
  float amount = 1;
  for (auto _ : state) {
    amount = amount < 0.5f ? 1 : amount - 0.01f;
    fill->setFillAmount(amount);
    ui.layout();
    benchmark::DoNotOptimize(ui.drawList().quads.size());
  }
}

// By size first, so that each world is loaded once.
void registerAll() {
  for (int64_t size : {10000, 100000, 1000000}) {
    benchmark::RegisterBenchmark("BM_WorldFrame", BM_WorldFrame)->Arg(size)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_PhysicsStep", BM_PhysicsStep)->Arg(size)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_UiFrame", BM_UiFrame)->Arg(size)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_UiFrameOneChange", BM_UiFrameOneChange)->Arg(size)->Unit(benchmark::kMicrosecond);
  }
}

// Keeps each run's time per iteration (the median when repeated) by benchmark and size, and
// prints the sizes' ratios to the smallest once all ran.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      auto& slot = times_[run.run_name.function_name][run.run_name.args];
      if (median || !slot.second) slot = {run.GetAdjustedRealTime(), median};
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [name, sizes] : times_) {
      if (sizes.empty()) continue;
      const double base = sizes.begin()->second.first;
      std::printf("%-16s", name.c_str());
      for (const auto& [size, time] : sizes) std::printf("  %s: %.2fx", size.c_str(), time.first / base);
      std::printf("\n");
    }
  }

 private:
  // Shorter numbers first, then as text: numeric order.
  struct BySize {
    bool operator()(const std::string& a, const std::string& b) const {
      return a.size() != b.size() ? a.size() < b.size() : a < b;
    }
  };
  std::map<std::string, std::map<std::string, std::pair<double, bool>, BySize>> times_;
};

}  // namespace

int main(int argc, char** argv) {
  registerAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
