// Breaking and placing one block in the world scene as the game does it, in the authored world
// and with the world grown to a million blocks: the time from the operation until the frame in
// which the world's mesh and colliders show the change (the chunk's mesh rebuilt as the renderer
// finds it, the chunk's collider taken in by the next query), and whole frames with and without
// an edit. Headless: the renderer's CPU share (finding and rebuilding what is in view) is run
// each frame as the OpenGL renderer runs it; only drawing is left out.
//
//   build/release/bench/blocks/block_edit_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/support/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"

namespace {

using engine::Vec3;
using Clock = std::chrono::steady_clock;

// The edited cell: the right end of the plateau the character starts on, in view.
const Vec3 editedCell(24, 26, 0);
constexpr int millionBlocks = 1000000;

// The world scene entered as a new player enters it, optionally grown below the map with blocks
// of the world's own kind (a box collider and a cube renderer on layer 8) to a million in all.
struct GameWorld {
  bench::GameSession session;
  engine::Engine* engine = nullptr;
  std::string error;
  size_t blocks = 0;

  explicit GameWorld(bool million)
      : session("block_edit_" + std::to_string(million), BLOCKSIDE_CONTENT_DIR), error(session.error()) {
    if (!error.empty()) return;
    engine = &session.engine();
    blocks = session.countBlocks();
    if (million) grow(millionBlocks - blocks);
    for (int i = 0; i < 3; ++i) frame();
  }

  void grow(size_t count) {
    const auto cube = engine->get<engine::Resources>().load<engine::Prefab>("Prefabs/Block_Instantiatable");
    auto stone = engine->get<engine::Resources>().load<engine::Material>("Stone Block");
    const int width = 1000;
    for (size_t i = 0; i < count; ++i) {
      engine::GameObject& o = engine->world().create("Stone Block");
      o.setLayer(8);
      o.transform().setPosition(Vec3(static_cast<float>(i % width) - 400, -1 - static_cast<float>(i / width), 0));
      auto& r = o.addComponent<engine::MeshRenderer>();
      r.setMesh(engine::builtinMesh("cube"));
      r.setSharedMaterial(stone);
      o.addComponent<engine::BoxCollider>();
      engine->world().awaken(o);
    }
    blocks += count;
  }

  void refreshView() { session.refreshView(); }
  void frame() { session.frame(); }

  engine::GameObject* blockAt(const Vec3& cell) {
    auto hit = engine->get<engine::Physics>().raycast(cell + Vec3(0, 0, -2), Vec3(0, 0, 1), 2.0f, engine::layerBit(8));
    return hit ? hit->object : nullptr;
  }
  // The game's destroy: gone at the end of the frame.
  void destroy(engine::GameObject& block) {
    engine->world().destroy(block);
    engine->world().endFrame(engine->time().time);
  }
  // The game's placement: the world's template, the item's material and name.
  void place(const Vec3& cell) {
    auto& resources = engine->get<engine::Resources>();
    const auto prefab = resources.load<engine::Prefab>("Prefabs/Block_Instantiatable");
    engine::GameObject& o = engine::instantiate(*engine, *prefab, cell, engine::Quat(1, 0, 0, 0));
    o.getComponent<engine::MeshRenderer>()->setMaterial(resources.load<engine::Material>("Grass Block"));
    o.setName("Grass Block");
  }
};

GameWorld& world(bool million) {
  static std::unique_ptr<GameWorld> current;
  static bool currentMillion = false;
  if (!current || currentMillion != million) {
    current.reset();
    current = std::make_unique<GameWorld>(million);
    currentMillion = million;
  }
  return *current;
}

// One edit: from the operation to the mesh rebuilt for the view and a ray that sees the change.
// Each iteration breaks the cell's block and places one again; only the named half is timed, and
// its three parts are reported apart (microseconds per edit): the operation with the end of its
// frame, the view's refresh (the renderer's every-frame work, here with the rebuilt chunk) and
// the ray (the chunk's collider taken in). "viewAlone" is the refresh in a frame without an edit,
// "edit" what the edit adds to its frame.
void editBlock(benchmark::State& state, bool timePlacing) {
  GameWorld& w = world(state.range(0) != 0);
  if (!w.engine || !w.error.empty()) {
    state.SkipWithError(("the world did not start: " + w.error).c_str());
    return;
  }
  auto& scene = w.engine->get<engine::RenderScene>();
  uint64_t rebuilds = 0;
  double parts[4] = {0, 0, 0, 0};
  auto seconds = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); };
  for (auto _ : state) {
    engine::GameObject* block = w.blockAt(editedCell);
    if (!block) {
      state.SkipWithError("no block in the edited cell");
      return;
    }
    if (timePlacing) {
      w.destroy(*block);
      w.refreshView();
    }
    // The last edit's chunk is rebuilt first, so that the baseline refresh is one without edits.
    w.refreshView();
    const auto t0 = Clock::now();
    w.refreshView();
    const auto t1 = Clock::now();
    const uint64_t before = scene.batches().rebuildCount();
    const auto t2 = Clock::now();
    if (timePlacing) w.place(editedCell);
    else w.destroy(*block);
    const auto t3 = Clock::now();
    w.refreshView();
    const auto t4 = Clock::now();
    const bool present = w.blockAt(editedCell) != nullptr;
    const auto t5 = Clock::now();
    rebuilds += scene.batches().rebuildCount() - before;
    if (!timePlacing) w.place(editedCell);
    if (present != timePlacing) {
      state.SkipWithError("the collider did not follow the edit");
      return;
    }
    const double part[4] = {seconds(t2, t3), seconds(t3, t4), seconds(t4, t5), seconds(t0, t1)};
    for (int i = 0; i < 4; ++i) parts[i] += part[i];
    state.SetIterationTime(seconds(t2, t5));
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["blocks"] = static_cast<double>(w.blocks);
  state.counters["chunkRebuilds"] = static_cast<double>(rebuilds) / n;
  const char* names[4] = {"operationUs", "viewUs", "rayUs", "viewAloneUs"};
  for (int i = 0; i < 4; ++i) state.counters[names[i]] = parts[i] / n * 1e6;
  // What the edit adds to its frame: the time less the refresh every frame has anyway.
  state.counters["editUs"] = (parts[0] + parts[1] + parts[2] - parts[3]) / n * 1e6;
}
void BM_DestroyBlock(benchmark::State& state) { editBlock(state, false); }
void BM_PlaceBlock(benchmark::State& state) { editBlock(state, true); }
BENCHMARK(BM_DestroyBlock)->ArgName("million")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaceBlock)->ArgName("million")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Whole frames of the game, each one breaking or placing the block of the edited cell (edit 1)
// or none (edit 0): the difference is the edit's hitch.
void BM_GameFrame(benchmark::State& state) {
  GameWorld& w = world(state.range(0) != 0);
  if (!w.engine || !w.error.empty()) {
    state.SkipWithError(("the world did not start: " + w.error).c_str());
    return;
  }
  const bool edit = state.range(1) != 0;
  for (auto _ : state) {
    if (edit) {
      if (engine::GameObject* block = w.blockAt(editedCell)) w.engine->world().destroy(*block);
      else w.place(editedCell);
    }
    w.frame();
  }
  state.counters["blocks"] = static_cast<double>(w.blocks);
}
BENCHMARK(BM_GameFrame)->ArgNames({"million", "edit"})->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
