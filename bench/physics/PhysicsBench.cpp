// Physics over a side-on world of static blocks: building it, stepping it, and the queries the
// game makes every frame (ground ray, side test, pointer ray, character move), from 1,000 to
// 1,000,000 blocks.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>
#include <map>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace {

using engine::Vec3;

// A filled rectangle of blocks twice as wide as it is high, on layer 8, like a world's terrain.
struct BlockWorld {
  int width = 0, height = 0;
  std::unique_ptr<engine::Engine> engine;
  engine::Physics* physics = nullptr;

  explicit BlockWorld(int blocks, bool awaken = true) : engine(std::make_unique<engine::Engine>(1)) {
    physics = &engine::installPhysics(*engine);
    width = static_cast<int>(std::ceil(std::sqrt(blocks * 2.0)));
    height = blocks / width;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        engine::GameObject& o = engine->world().create("Stone Block");
        o.transform().setPosition(Vec3(x, y, 0));
        o.setLayer(8);
        o.addComponent<engine::BoxCollider>();
        if (awaken) engine->world().awaken(o);
      }
  }
  Vec3 surface(int x) const { return Vec3(x, height - 0.5f, 0); }
  Vec3 inside(int i) const { return Vec3((i * 7919) % width, (i * 104729) % height, 0); }
  int blockCount() const { return width * height; }
};

// Worlds are expensive to make: each size is built once and shared by the query benchmarks.
BlockWorld& sharedWorld(int blocks) {
  static std::map<int, std::unique_ptr<BlockWorld>> worlds;
  auto& w = worlds[blocks];
  if (!w) {
    w = std::make_unique<BlockWorld>(blocks);
    w->physics->tick();
  }
  return *w;
}

// Physics' share of building: colliders joining and the chunks' first flush (the objects
// themselves are made beforehand, untimed), and the heap the colliders take.
void buildBlockColliders(benchmark::State& state) {
  const int blocks = static_cast<int>(state.range(0));
  double bytesPerBlock = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BlockWorld w(blocks, false);
    std::vector<engine::GameObject*> objects;
    w.engine->world().forEachObject([&](engine::GameObject& o) { objects.push_back(&o); });
    const size_t before = mallinfo2().uordblks;
    state.ResumeTiming();
    for (engine::GameObject* o : objects) w.engine->world().awaken(*o);
    w.physics->tick();
    state.PauseTiming();
    bytesPerBlock = static_cast<double>(mallinfo2().uordblks - before) / w.blockCount();
    w.engine.reset();
    state.ResumeTiming();
  }
  state.counters["bytes_per_block"] = bytesPerBlock;
  state.counters["blocks"] = blocks;
}
BENCHMARK(buildBlockColliders)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole world: objects, components and colliders, and the heap it all takes.
void buildBlockWorld(benchmark::State& state) {
  double bytesPerBlock = 0;
  for (auto _ : state) {
    const size_t before = mallinfo2().uordblks;
    BlockWorld w(static_cast<int>(state.range(0)));
    w.physics->tick();
    state.PauseTiming();
    bytesPerBlock = static_cast<double>(mallinfo2().uordblks - before) / w.blockCount();
    w.engine.reset();
    state.ResumeTiming();
  }
  state.counters["bytes_per_block"] = bytesPerBlock;
}
BENCHMARK(buildBlockWorld)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void stepStaticWorld(benchmark::State& state) {
  BlockWorld& w = sharedWorld(static_cast<int>(state.range(0)));
  for (auto _ : state) w.physics->tick();
}
BENCHMARK(stepStaticWorld)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Where the queries go. Near: within a few blocks of one spot, as the game's rays stay around the
// character (the data they touch stays in cache). Scattered: anywhere in the world, each query on
// data the last one did not touch.
Vec3 queryPoint(const BlockWorld& w, int i, bool scattered) {
  if (scattered) return w.inside(i);
  const int x = w.width / 2 + (i * 7) % 9 - 4, y = std::max(1, w.height / 2 + (i * 5) % 7 - 3);
  return Vec3(x, y, 0);
}

void queryArgs(benchmark::internal::Benchmark* b) {
  for (int scattered : {0, 1})
    for (int blocks : {1000, 10000, 100000, 1000000}) b->Args({blocks, scattered});
  b->ArgNames({"blocks", "scattered"})->Unit(benchmark::kMicrosecond);
}

// The ground test: 4 units down, from 2.5 above a block's top.
void groundRay(benchmark::State& state) {
  BlockWorld& w = sharedWorld(static_cast<int>(state.range(0)));
  int i = 0;
  for (auto _ : state) {
    const Vec3 from = queryPoint(w, i++, state.range(1)) + Vec3(0.3f, 3, 0);
    benchmark::DoNotOptimize(w.physics->raycast(from, Vec3(0, -1, 0), 4.0f));
  }
}
BENCHMARK(groundRay)->Apply(queryArgs);

// The side test: four rays of 0.55 from the centre of a buried block.
void sideTest(benchmark::State& state) {
  BlockWorld& w = sharedWorld(static_cast<int>(state.range(0)));
  const Vec3 dirs[4] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
  int i = 0;
  for (auto _ : state) {
    const Vec3 centre = queryPoint(w, i++, state.range(1));
    for (const Vec3& d : dirs) benchmark::DoNotOptimize(w.physics->raycast(centre, d, 0.55f));
  }
}
BENCHMARK(sideTest)->Apply(queryArgs);

// A pointer ray: unlimited, from a camera 10 units in front of the world, slightly slanted.
void pointerRay(benchmark::State& state) {
  BlockWorld& w = sharedWorld(static_cast<int>(state.range(0)));
  int i = 0;
  for (auto _ : state) {
    const Vec3 target = queryPoint(w, i++, state.range(1));
    const Vec3 camera = target + Vec3(3, 2, -10);
    benchmark::DoNotOptimize(w.physics->raycast(engine::Ray{camera, target - camera}));
  }
}
BENCHMARK(pointerRay)->Apply(queryArgs);

// A character walking on the terrain: one move per iteration, back and forth.
void characterMove(benchmark::State& state) {
  BlockWorld& w = sharedWorld(static_cast<int>(state.range(0)));
  engine::GameObject& hero = w.engine->world().create("Character");
  hero.transform().setPosition(w.surface(w.width / 2) + Vec3(0, 0.52f, 0));
  auto& c = hero.addComponent<engine::CharacterController>();
  c.radius = 0.3f;
  c.height = 1.8f;
  c.centre = Vec3(0, 0.9f, 0);
  w.engine->world().awaken(hero);
  int i = 0;
  for (auto _ : state) {
    const float dx = (i++ / 100) % 2 ? -0.1f : 0.1f;
    c.move(Vec3(dx, -0.01f, 0));
  }
  w.engine->world().destroy(hero);
  w.engine->world().endFrame(0);
}
BENCHMARK(characterMove)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Physics' share of placing a block and breaking it: its collider joins its chunk, a ray sees it,
// it leaves, a ray sees through.
void addAndRemoveBlockCollider(benchmark::State& state) {
  BlockWorld& w = sharedWorld(static_cast<int>(state.range(0)));
  engine::GameObject& o = w.engine->world().create("Placed");
  const Vec3 at = w.surface(w.width / 2) + Vec3(0, 1, 0);
  o.transform().setPosition(at);
  auto& box = o.addComponent<engine::BoxCollider>();
  box.setEnabled(false);
  w.engine->world().awaken(o);
  for (auto _ : state) {
    box.setEnabled(true);
    benchmark::DoNotOptimize(w.physics->raycast(at + Vec3(0, 2, 0), Vec3(0, -1, 0), 4.0f));
    box.setEnabled(false);
    benchmark::DoNotOptimize(w.physics->raycast(at + Vec3(0, 2, 0), Vec3(0, -1, 0), 4.0f));
  }
  w.engine->world().destroy(o);
  w.engine->world().endFrame(0);
}
BENCHMARK(addAndRemoveBlockCollider)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same with a whole block object made and destroyed (the scene graph's share included).
void addAndRemoveBlockObject(benchmark::State& state) {
  BlockWorld& w = sharedWorld(static_cast<int>(state.range(0)));
  engine::World& world = w.engine->world();
  const Vec3 at = w.surface(w.width / 2) + Vec3(0, 1, 0);
  for (auto _ : state) {
    engine::GameObject& o = world.create("Placed");
    o.transform().setPosition(at);
    o.addComponent<engine::BoxCollider>();
    world.awaken(o);
    // As in a running game, components start in the frame after they are made.
    world.runStart();
    benchmark::DoNotOptimize(w.physics->raycast(at + Vec3(0, 2, 0), Vec3(0, -1, 0), 4.0f));
    world.destroy(o);
    world.endFrame(0);
  }
}
BENCHMARK(addAndRemoveBlockObject)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
