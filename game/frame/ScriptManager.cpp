#include "game/frame/ScriptManager.h"

#include "engine/core/Engine.h"
#include "game/frame/AnimationManager.h"
#include "game/frame/LoadingManager.h"
#include "game/frame/SoundManager.h"
#include "game/frame/UIManager.h"
#include "game/save/Data_Management.h"

namespace game {

void ScriptManager::onCreate() {
  dataManagement = gameObject().getComponent<Data_Management>();
  soundManager = gameObject().getComponent<SoundManager>();
  uiManager = gameObject().getComponent<UIManager>();
  loadingManager = gameObject().getComponent<LoadingManager>();
  animationManager = gameObject().getComponent<AnimationManager>();
}

ScriptManager* ScriptManager::find(engine::Engine& engine) {
  engine::GameObject* hub = engine.world().find("UniversalComponents");
  return hub ? hub->getComponent<ScriptManager>() : nullptr;
}

}  // namespace game
