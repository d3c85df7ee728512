#include "game/frame/Names.h"
#include "game/frame/ScriptManager.h"

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/runtime/Systems.h"
#include "game/frame/AnimationManager.h"
#include "game/frame/LoadingManager.h"
#include "game/frame/SoundManager.h"
#include "game/frame/UIManager.h"
#include "game/save/Data_Management.h"

namespace game {

namespace {

// The universal object's template must carry every manager: say which is missing at start-up,
// rather than fail later on a null manager.
template <class M>
M* required(const engine::GameObject& hub, const char* name) {
  M* manager = hub.getComponent<M>();
  if (!manager) throw engine::ContentError("the universal object " + hub.name() + " has no " + name);
  return manager;
}

}  // namespace

void ScriptManager::onCreate() {
  dataManagement = required<Data_Management>(gameObject(), "Data_Management");
  soundManager = required<SoundManager>(gameObject(), "SoundManager");
  uiManager = required<UIManager>(gameObject(), "UIManager");
  loadingManager = required<LoadingManager>(gameObject(), "LoadingManager");
  animationManager = required<AnimationManager>(gameObject(), "AnimationManager");
}

ScriptManager& ScriptManager::hub(engine::Engine& engine) {
  ScriptManager* hub = find(engine);
  assert(hub && "the universal object is made by the main menu before any other scene");
  return *hub;
}

ScriptManager* ScriptManager::find(engine::Engine& engine) {
  engine::GameObject* hub = engine.systems().world.find(names::universalObject);
  return hub ? hub->getComponent<ScriptManager>() : nullptr;
}

}  // namespace game
