/*
 * Builds an engine by adding its systems in a fixed order, then registers component types and
 * publishes the finished set of systems. The order matters because later steps fetch or capture
 * what earlier ones added: the cell factory needs the resources, and the display needs the render
 * scene. A display that fails to open ends the start with a null engine and a message in `error`.
 */
#include "engine/runtime/Startup.h"

#include <cassert>
#include <stdexcept>

#include "engine/ads/Ads.h"
#include "engine/ads/HouseAdNetwork.h"
#include "engine/anim/Animation.h"
#include "engine/cells/Cells.h"
#include "engine/audio/AudioModule.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platforms/NullPlatform.h"
#include "engine/render/RenderModule.h"
#include "engine/runtime/CellObjects.h"
#include "engine/runtime/Systems.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Font.h"
#include "engine/ui/Ui.h"

namespace engine {
namespace {

// Resources go in first because each of the loaders below registers with them.
void installResources(Engine& engine, const std::filesystem::path& content) {
  auto& resources = engine.add(std::make_unique<Resources>(content / "Resources"));
  installPrefabLoader(engine, resources);
  installRenderResources(resources);
  installAudioResources(resources);
}

// The platform's window and the renderer drawing into it.
bool installDisplay(Engine& engine, PlatformBackend& platform, const EngineOptions& options, std::string& error) {
  // The OpenGL renderer refuses to install without a render scene, so it is added before the
  // display opens.
  installRenderScene(engine);
  DisplayOptions display;
  display.width = options.width;
  display.height = options.height;
  display.capFrameRate = options.capFrameRate;
  // On a phone platform the mouse plays the part of a finger.
  display.mouseAsFinger = options.platform == PlatformKind::phone;
  return platform.openDisplay(engine, display, error);
}

std::unique_ptr<AdNetwork> adNetwork(Engine& engine, const EngineOptions& options) {
  if (options.houseAds) return std::make_unique<HouseAdNetwork>(engine);
  return std::make_unique<NoFillNetwork>();
}

// The face for the letters DejaVu lacks, at its system path: read from there, or fetched there
// first where the platform fetches files (a browser page).
FallbackFont fallbackFont(Engine& engine, PlatformBackend& devices) {
  // `fetch` stays empty unless the platform fetches files. Both callbacks hold references, so they
  // must not be called once the engine or the platform backend is gone.
  FallbackFont font{Fonts::fallbackFile, {}, [&engine](const std::string& line) { engine.log().warning(line); }};
  if (devices.fetchesFiles())
    font.fetch = [&devices](const std::filesystem::path& path, std::function<void(bool)> done) {
      devices.fetchFile(path.string(), std::move(done));
    };
  return font;
}

}  // namespace

std::unique_ptr<Engine> createEngine(const EngineOptions& options, std::unique_ptr<PlatformBackend> platform,
                                     std::string& error) {
  assert(platform && "createEngine needs a platform");
  auto engine = std::make_unique<Engine>(options.seed);
  // First in, so that it outlives everything it opens.
  PlatformBackend& devices = engine->add(std::move(platform));
  engine->add(std::make_unique<Platform>(options.platform, options.dataDirectory, options.width, options.height));
  engine->add<Files>(options.makeFiles ? options.makeFiles() : devices.openFiles());
  engine->add(std::make_unique<Input>());
  installResources(*engine, options.contentDirectory);
  // Before the render scene and physics, which build meshes and colliders from its grids.
  installCells(*engine).setFactory(makeCellObjectFactory(engine->get<Resources>()));
  // Returning here destroys the partly built engine along with the platform it took over.
  if (!installDisplay(*engine, devices, options, error)) return nullptr;
  installAudio(*engine, devices);
  installPhysics(*engine);
  installUi(*engine, {options.contentDirectory / "Fonts", systemFontDirectory}, fallbackFont(*engine, devices));
  installAnimation(*engine);
  engine->add(std::make_unique<Ads>(*engine, options.dataDirectory / "adsConsent.json", adNetwork(*engine, options)));
  engine->add(std::make_unique<SceneManager>(*engine, options.contentDirectory / "Scenes"));

  TypeRegistry& types = engine->types();
  registerCellTypes(types);
  registerPhysicsTypes(types);
  registerRenderTypes(types);
  registerAudioTypes(types);
  registerUiTypes(types);
  registerAnimTypes(types);
  registerAdsTypes(types);
  // Taken last, when all the systems above have been added.
  engine->setSystems(std::make_shared<const Systems>(Systems::of(*engine)));
  return engine;
}

// For use without a window: runs on the null platform and throws the error text instead of
// returning null.
std::unique_ptr<Engine> createEngine(const EngineOptions& options) {
  std::string error;
  auto engine = createEngine(options, createNullPlatform(), error);
  if (!engine) throw std::runtime_error(error);
  return engine;
}

}  // namespace engine
