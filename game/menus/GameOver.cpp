#include "game/frame/Names.h"
#include "game/menus/GameOver.h"

#include "engine/ads/Ads.h"
#include "engine/core/Engine.h"
#include "engine/runtime/Systems.h"
#include "engine/scene/SceneManager.h"
#include "game/frame/AnimationManager.h"
#include "game/frame/LoadingManager.h"
#include "game/frame/ScriptManager.h"
#include "game/frame/SoundManager.h"

namespace game {

void GameOver::onCreate() { scriptManager = &ScriptManager::hub(systems()); }

void GameOver::RespawnButton() {
  systems().ads.showInterstitial();
  scriptManager->soundManager->PlaySoundOnce("MainMenu_Buttons");
  scriptManager->animationManager->RespawnButtonAnimation("Button_Press");
  scriptManager->loadingManager->LoadScene(systems().scenes.activeSceneName());
}

void GameOver::ExitButton() {
  systems().ads.showInterstitial();
  scriptManager->soundManager->PlaySoundOnce("MainMenu_Buttons");
  scriptManager->animationManager->ExitButtonAnimation("Button_Press");
  scriptManager->loadingManager->LoadScene(std::string(names::mainMenuScene));
}

}  // namespace game
