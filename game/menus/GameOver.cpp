/*
 * Answers the two buttons of the game-over window. Each requests an interstitial, plays the button
 * sound and a press cue, then gives the loading manager a scene name. Both work through the hub
 * pointer that onCreate stores, so it must have run first.
 */
#include "game/menus/GameOver.h"

#include "engine/ads/Ads.h"
#include "engine/core/Engine.h"
#include "engine/runtime/Systems.h"
#include "engine/scene/SceneManager.h"
#include "game/frame/AnimationManager.h"
#include "game/frame/LoadingManager.h"
#include "game/frame/Names.h"
#include "game/frame/ScriptManager.h"
#include "game/frame/SoundManager.h"
#include "game/menus/Names.h"

namespace game {

void GameOver::onCreate() { scriptManager = &ScriptManager::hub(systems()); }

void GameOver::RespawnButton() {
  systems().ads.showInterstitial();
  scriptManager->soundManager->PlaySoundOnce(menus::names::sounds::button);
  scriptManager->animationManager->RespawnButtonAnimation(menus::names::cues::buttonPress);
  // The active scene's own name is passed, so the scene being played loads again.
  scriptManager->loadingManager->LoadScene(systems().scenes.activeSceneName());
}

void GameOver::ExitButton() {
  systems().ads.showInterstitial();
  scriptManager->soundManager->PlaySoundOnce(menus::names::sounds::button);
  scriptManager->animationManager->ExitButtonAnimation(menus::names::cues::buttonPress);
  scriptManager->loadingManager->LoadScene(std::string(frame::names::mainMenuScene));
}

}  // namespace game
