// Frame overhead and lookups of the scene graph at the size of a large world.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;

namespace {

// Overrides onFrame, so a measured frame has component callbacks to make; the count gives each
// call an effect.
class Ticker : public Component {
 public:
  int frames = 0;
  void onFrame() override { ++frames; }
  static void reflect(TypeBuilder<Ticker>&) {}
};

// Overrides no callback, so it adds to the world's size without adding work of its own to a frame.
class Inert : public Component {
 public:
  static void reflect(TypeBuilder<Inert>&) {}
};

// `objects` objects with one inert component each; 10 of them also tick every frame.
std::unique_ptr<Engine> makeWorld(int objects) {
  auto engine = std::make_unique<Engine>();
  World& world = engine->world();
  for (int i = 0; i < objects; ++i) {
    // Names repeat every 1000 objects: at 100000, each is shared by 100.
    GameObject& o = world.create("Block " + std::to_string(i % 1000));
    o.addComponent<Inert>();
    // With 1000 objects the step is 100, so 0, 100, ... 900 tick. `objects` must be at least 10,
    // or the step is zero and the modulo undefined.
    if (i % (objects / 10) == 0) {
      o.addComponent<Ticker>();
      o.setTag("Ticking");
    }
    world.awaken(o);
  }
  world.create("Needle").setTag("Rare");
  world.runStart();
  return engine;
}

void frameOverhead(benchmark::State& state) {
  auto engine = makeWorld(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    engine->world().runStart();
    engine->world().runFrame();
    engine->routines().resumeDue();
    engine->world().endFrame(0);
  }
}
BENCHMARK(frameOverhead)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void findByName(benchmark::State& state) {
  auto engine = makeWorld(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(engine->world().find("Needle"));
}
BENCHMARK(findByName)->Arg(1000)->Arg(100000);

void findAllByTag(benchmark::State& state) {
  auto engine = makeWorld(static_cast<int>(state.range(0)));
  // Ten objects match at either size, so a slower run comes from the larger world, not a longer
  // result.
  for (auto _ : state) benchmark::DoNotOptimize(engine->world().findAllWithTag("Ticking"));
}
BENCHMARK(findAllByTag)->Arg(1000)->Arg(100000);

}  // namespace
