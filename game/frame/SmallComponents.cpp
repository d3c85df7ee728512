/*
 * Puts small engine settings and scene actions on objects: three components act when they are
 * created, openScene when its operation is called.
 */
#include "game/frame/SmallComponents.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Systems.h"
#include "engine/scene/SceneManager.h"

namespace game {

void DontDestroyOnLoad::onCreate() { systems().world.carryAcrossLoads(gameObject()); }

void Application_TargetFrameRate::onCreate() { systems().time.targetFrameRate = 60; }

void EditorOnly::onCreate() {
  // Outside the editor the object is switched off, not destroyed.
  if (!systems().platform.isEditor()) gameObject().setActive(false);
}

void openScene::open() { systems().scenes.loadNow(1); }

}  // namespace game
