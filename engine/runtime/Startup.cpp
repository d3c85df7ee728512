#include "engine/runtime/Startup.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

namespace engine {

std::unique_ptr<Engine> createEngine(const EngineOptions& options) {
  auto engine = std::make_unique<Engine>(options.seed);
  engine->add(std::make_unique<Platform>(options.platform, options.dataDirectory, options.width, options.height));
  engine->add(std::make_unique<Input>());
  auto& resources = engine->add(std::make_unique<Resources>(options.contentDirectory / "Resources"));
  installPrefabLoader(*engine, resources);
  engine->add(std::make_unique<SceneManager>(*engine, options.contentDirectory / "Scenes"));
  installPhysics(*engine);
  registerPhysicsTypes(engine->types());
  return engine;
}

}  // namespace engine
