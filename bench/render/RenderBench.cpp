// Frame rate of the world camera over worlds of 10,000 and 1,000,000 blocks, in a real window with
// the OpenGL renderer, and the per-frame CPU cost of finding what to draw without one.
// Windowed runs need a display: xvfb-run -a -s "-screen 0 1280x720x24" render_bench
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/platforms/DesktopPlatform.h"
#include "engine/platforms/NullPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Frame.h"
#include "engine/runtime/Startup.h"

namespace {

using namespace engine;

// A square wall of `side` x `side` blocks in the z = 0 plane, as the world scene lays them out:
// grass on top, dirt below it, stone underneath; the camera in the middle, as it follows the player.
struct World {
  std::unique_ptr<Engine> engine;
  PlatformBackend* platform = nullptr;
  Renderer* renderer = nullptr;
  Camera* camera = nullptr;
  int side = 0;
  bool windowed = false;
  std::string error;

  World(int side, bool windowed) : side(side), windowed(windowed) {
    EngineOptions options;
    options.contentDirectory = BLOCKSIDE_CONTENT_DIR;
    options.dataDirectory = std::filesystem::temp_directory_path();
    options.capFrameRate = false;
    engine = createEngine(options, windowed ? createDesktopPlatform() : createNullPlatform(), error);
    if (!engine) return;
    engine->log().setEcho(false);
    platform = &engine->get<PlatformBackend>();
    if (windowed) renderer = &engine->get<Renderer>();
    build();
  }

  std::shared_ptr<Material> material(const char* texture) {
    return std::make_shared<Material>(Colour{}, engine->get<Resources>().load<Texture>(std::string("Textures/Blocks/") + texture));
  }

  void build() {
    const auto cube = builtinMesh("cube");
    auto grass = material("Grass Block"), dirt = material("Dirt"), stone = material("Stone Block");
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        GameObject& o = engine->world().create("Block");
        o.transform().setPosition({float(x), float(y), 0});
        auto& r = o.addComponent<MeshRenderer>();
        r.setMesh(cube);
        r.setSharedMaterial(y == side - 1 ? grass : y > side - 4 ? dirt : stone);
        engine->world().awaken(o);
      }
    GameObject& cam = engine->world().create("Main Camera");
    cam.setTag("MainCamera");
    // The same place relative to the chunk grid in every world, so that each sees the same faces.
    const float middle = 16.0f * static_cast<float>(side / 32) + 8;
    cam.transform().setPosition({middle, middle + 3, -10});
    cam.transform().setRotation(eulerDegrees({14.63f, 0, 0}));
    camera = &cam.addComponent<Camera>();
    camera->orthographic = true;
    GameObject& sun = engine->world().create("Sun");
    sun.transform().setRotation(eulerDegrees({50, -30, 0}));
    sun.addComponent<Light>();
    engine->world().awaken(cam);
    engine->world().awaken(sun);
  }

  void frame() {
    platform->pollEvents();
    runFrame(*engine, 1.0f / 60);
    platform->present();
  }
};

// One world at a time: a million blocks take a while to build and a lot of memory.
World& world(int side, bool windowed) {
  static std::unique_ptr<World> current;
  if (!current || current->side != side || current->windowed != windowed) {
    current.reset();
    current = std::make_unique<World>(side, windowed);
  }
  return *current;
}

void BM_WorldCameraFrame(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  World& w = world(side, true);
  if (!w.renderer) {
    state.SkipWithError(("no window or OpenGL: " + w.error).c_str());
    return;
  }
  w.camera->orthographicSize = static_cast<float>(state.range(1)) / 10;
  // Settle first: chunks in view built and uploaded.
  for (int i = 0; i < 30; ++i) w.frame();
  for (auto _ : state) w.frame();
  const RenderStats& s = w.renderer->stats();
  const size_t blocks = static_cast<size_t>(side) * side;
  auto& scene = w.engine->get<RenderScene>();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = static_cast<double>(s.drawCalls);
  state.counters["chunksInView"] = static_cast<double>(s.visibleChunks);
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["cpuBytesPerBlock"] = static_cast<double>(scene.bookkeepingBytes()) / static_cast<double>(blocks);
  state.counters["gpuBytes"] = static_cast<double>(s.gpuBytes);
  state.counters["gpuBytesPerBlock"] = static_cast<double>(s.gpuBytes) / static_cast<double>(blocks);
}
BENCHMARK(BM_WorldCameraFrame)
    ->ArgNames({"side", "size10"})
    ->Args({100, 36})
    ->Args({100, 120})
    ->Args({1000, 36})
    ->Args({1000, 120})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

// What the render scene does per frame to find the chunks and renderers in view, with no GPU.
void BM_CollectInView(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  World& w = world(side, false);
  if (!w.engine) {
    state.SkipWithError(w.error.c_str());
    return;
  }
  w.camera->orthographicSize = static_cast<float>(state.range(1)) / 10;
  auto& scene = w.engine->get<RenderScene>();
  std::vector<Chunk*> chunks;
  std::vector<MeshRenderer*> singles;
  const View view = viewOf(*w.camera, {1280, 720});
  for (auto _ : state) {
    scene.beginFrame();
    scene.collect(view, chunks, singles);
    benchmark::DoNotOptimize(chunks.data());
  }
  state.counters["chunksInView"] = static_cast<double>(chunks.size());
}
BENCHMARK(BM_CollectInView)
    ->ArgNames({"side", "size10"})
    ->Args({100, 36})
    ->Args({100, 120})
    ->Args({1000, 36})
    ->Args({1000, 120})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A whole frame of the engine with the headless renderer: what grows with the world apart from drawing.
void BM_HeadlessFrame(benchmark::State& state) {
  World& w = world(static_cast<int>(state.range(0)), false);
  if (!w.engine) {
    state.SkipWithError(w.error.c_str());
    return;
  }
  for (auto _ : state) w.frame();
}
BENCHMARK(BM_HeadlessFrame)->ArgName("side")->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
