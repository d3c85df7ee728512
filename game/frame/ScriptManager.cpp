/*
 * Gathers the managers that sit beside the hub on one object, and gives other components a way to
 * reach that hub. Creation fills the manager pointers from the object's own components, while
 * later callers look the object up by name in the world. Creation and hub() end in a ContentError
 * when the content lacks what they need; find() answers with null instead.
 */
#include "game/frame/ScriptManager.h"

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/runtime/Systems.h"
#include "game/frame/AnimationManager.h"
#include "game/frame/LoadingManager.h"
#include "game/frame/Names.h"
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
  if (!manager)
    throw engine::ContentError("the universal object " + std::string(frame::names::universalObject) + " (" +
                               std::string(frame::names::universalTemplate) + ") has no " + name);
  return manager;
}

}  // namespace

// The pointers are set in turn, and the first missing manager throws, so those after it stay null.
void ScriptManager::onCreate() {
  dataManagement = required<Data_Management>(gameObject(), "Data_Management");
  soundManager = required<SoundManager>(gameObject(), "SoundManager");
  uiManager = required<UIManager>(gameObject(), "UIManager");
  loadingManager = required<LoadingManager>(gameObject(), "LoadingManager");
  animationManager = required<AnimationManager>(gameObject(), "AnimationManager");
}

ScriptManager& ScriptManager::hub(const engine::Systems& systems) {
  ScriptManager* hub = find(systems);
  if (!hub)
    throw engine::ContentError("there is no universal object " + std::string(frame::names::universalObject) +
                               " with a ScriptManager: the main menu, " + std::string(frame::names::mainMenuScene) +
                               ", makes it from " + std::string(frame::names::universalTemplate) +
                               ", and every other scene is entered from there");
  return *hub;
}

ScriptManager* ScriptManager::find(const engine::Systems& systems) {
  // Nothing is cached: each call searches by name again, so a frequent user does better to keep
  // the result, as UI_Locate does.
  engine::GameObject* hub = systems.world.find(frame::names::universalObject);
  // Null covers two cases, no such object and an object without a ScriptManager; hub() reports
  // both with the same error.
  return hub ? hub->getComponent<ScriptManager>() : nullptr;
}

}  // namespace game
