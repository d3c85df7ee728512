#include "game/frame/SmallComponents.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"

namespace game {

void DontDestroyOnLoad::onCreate() { gameObject().world().carryAcrossLoads(gameObject()); }

void Application_TargetFrameRate::onCreate() { engine().time().targetFrameRate = 60; }

void EditorOnly::onCreate() {
  if (!engine().get<engine::Platform>().isEditor()) gameObject().setActive(false);
}

void openScene::open() { engine().get<engine::SceneManager>().loadNow(1); }

}  // namespace game
