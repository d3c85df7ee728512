#include "game/frame/LoadingManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/runtime/Systems.h"
#include "engine/ui/Image.h"
#include "game/frame/AnimationManager.h"
#include "game/frame/Names.h"
#include "game/frame/ScriptManager.h"
#include "game/frame/Tunables.h"
#include "game/frame/UIManager.h"

namespace game {

void LoadingManager::onCreate() { scriptManager = gameObject().getComponent<ScriptManager>(); }

void LoadingManager::LoadScene(const std::string& sceneName) {
  async.reset();
  UIManager& ui = *scriptManager->uiManager;
  ui.LocateLoadingScreen();
  if (engine::GameObject* screen = ui.loadingScreen.get())
    if (auto* animator = screen->getComponent<engine::Animator>()) animator->setEnabled(true);
  startRoutine(loadRoutine(sceneName));
}

// Runs on the universal object, so it outlives the scene that started it. The wait is on the
// frame's own clock: quitting from the pause leaves a world that stands still.
engine::Routine LoadingManager::loadRoutine(std::string sceneName) {
  scriptManager->animationManager->LoadingScreenAnimation(frame::names::cues::loadingScreenEnlarge);
  co_await engine::waitUnscaled(frame::tunables::loadingScreenSeconds);
  async = systems().scenes.loadAsync(sceneName);
  co_await async;
}

// The bar follows the load while it still exists; it goes with its scene.
void LoadingManager::onFrame() {
  engine::GameObject* bar = scriptManager->uiManager->loadingBar.get();
  if (!async || !bar) return;
  if (auto* image = bar->getComponent<engine::UiImage>()) image->setFillAmount(async->progress());
}

}  // namespace game
