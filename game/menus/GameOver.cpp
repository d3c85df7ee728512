#include "game/menus/GameOver.h"

#include "engine/ads/Ads.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/frame/AnimationManager.h"
#include "game/frame/LoadingManager.h"
#include "game/frame/ScriptManager.h"
#include "game/frame/SoundManager.h"

namespace game {

void GameOver::onCreate() { scriptManager = ScriptManager::find(engine()); }

void GameOver::RespawnButton() {
  engine().get<engine::Ads>().showInterstitial();
  scriptManager->soundManager->PlaySoundOnce("MainMenu_Buttons");
  scriptManager->animationManager->RespawnButtonAnimation("Button_Press");
  scriptManager->loadingManager->LoadScene(engine().get<engine::SceneManager>().activeSceneName());
}

void GameOver::ExitButton() {
  engine().get<engine::Ads>().showInterstitial();
  scriptManager->soundManager->PlaySoundOnce("MainMenu_Buttons");
  scriptManager->animationManager->ExitButtonAnimation("Button_Press");
  scriptManager->loadingManager->LoadScene("Scene_MainMenu");
}

}  // namespace game
