#include "engine/runtime/Startup.h"

#include <stdexcept>

#include "engine/ads/Ads.h"
#include "engine/ads/HouseAdNetwork.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioModule.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/PosixFiles.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Systems.h"
#include "engine/ui/Ui.h"

namespace engine {
namespace {

void installResources(Engine& engine, const std::filesystem::path& content) {
  auto& resources = engine.add(std::make_unique<Resources>(content / "Resources"));
  installPrefabLoader(engine, resources);
  installRenderResources(resources);
  installAudioResources(resources);
}

// The window and its renderer, or the headless twin.
bool installDisplay(Engine& engine, const EngineOptions& options, std::string& error) {
  installRenderScene(engine);
  if (options.headless) {
    installHeadlessRenderer(engine);
    return true;
  }
  WindowOptions window;
  window.width = options.width;
  window.height = options.height;
  window.capFrameRate = options.capFrameRate;
  window.mouseAsFinger = options.platform == PlatformKind::phone;
  if (!Window::install(engine, window, error)) return false;
  return installGlRenderer(engine, error) != nullptr;
}

std::unique_ptr<AdNetwork> adNetwork(Engine& engine, const EngineOptions& options) {
  if (options.houseAds) return std::make_unique<HouseAdNetwork>(engine);
  return std::make_unique<NoFillNetwork>();
}

}  // namespace

std::unique_ptr<Engine> createEngine(const EngineOptions& options, std::string& error) {
  auto engine = std::make_unique<Engine>(options.seed);
  engine->add(std::make_unique<Platform>(options.platform, options.dataDirectory, options.width, options.height));
  engine->add<Files>(options.makeFiles ? options.makeFiles() : std::make_unique<PosixFiles>());
  engine->add(std::make_unique<Input>());
  installResources(*engine, options.contentDirectory);
  if (!installDisplay(*engine, options, error)) return nullptr;
  installAudio(*engine, !options.headless);
  installPhysics(*engine);
  installUi(*engine, {options.contentDirectory / "Fonts", "/usr/share/fonts/truetype/dejavu"});
  installAnimation(*engine);
  engine->add(std::make_unique<Ads>(*engine, options.dataDirectory / "adsConsent.json", adNetwork(*engine, options)));
  engine->add(std::make_unique<SceneManager>(*engine, options.contentDirectory / "Scenes"));

  TypeRegistry& types = engine->types();
  registerPhysicsTypes(types);
  registerRenderTypes(types);
  registerAudioTypes(types);
  registerUiTypes(types);
  registerAnimTypes(types);
  registerAdsTypes(types);
  engine->setSystems(std::make_shared<const Systems>(Systems::of(*engine)));
  return engine;
}

std::unique_ptr<Engine> createEngine(const EngineOptions& options) {
  std::string error;
  EngineOptions headless = options;
  headless.headless = true;
  auto engine = createEngine(headless, error);
  if (!engine) throw std::runtime_error(error);
  return engine;
}

}  // namespace engine
