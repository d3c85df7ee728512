#include "game/menus/MainMenu.h"

#include "engine/ads/Ads.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Systems.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/frame/AnimationManager.h"
#include "game/frame/LoadingManager.h"
#include "game/frame/Names.h"
#include "game/frame/ScriptManager.h"
#include "game/frame/SoundManager.h"
#include "game/frame/UIManager.h"
#include "game/menus/Names.h"
#include "game/save/Data_Management.h"

namespace game {

void MainMenu::onCreate() {
  universalComponentsObject = systems().resources.load<engine::Prefab>(std::string(frame::names::universalTemplate));
  // Without it nothing in the game works: say so rather than fail later on a missing manager.
  if (!universalComponentsObject) throw engine::ContentError("the template " + std::string(frame::names::universalTemplate) + " is missing");
  if (systems().world.find(frame::names::universalObject)) return;
  engine::GameObject& hub = systems().world.instantiate(*universalComponentsObject, {0, 0, 0}, engine::Quat(1, 0, 0, 0));
  hub.setName(std::string(frame::names::universalObject));
  checkUniversalObject(hub);
}

// Every later scene reaches the managers through this object: a template that makes one the
// game cannot use is reported here, naming it, not met later as a missing hub.
void MainMenu::checkUniversalObject(const engine::GameObject& hub) const {
  const std::string file = universalComponentsObject->file();
  if (!hub.activeInHierarchy() || !hub.getComponent<ScriptManager>())
    throw engine::ContentError(file + ": the universal object must be active and carry the ScriptManager on its root");
  if (hub.sceneId() != engine::World::carriedScene)
    throw engine::ContentError(file + ": the universal object must carry DontDestroyOnLoad on its root, to outlive the main menu");
}

void MainMenu::onStart() {
  scriptManager = &ScriptManager::hub(systems());
  if (engine::GameObject* quit = systems().world.find(menus::names::quitButton))
    quit->setActive(systems().platform.canQuit());
  showLoadNotice();
}

// Once a game: the notice is taken from the save mirror, so a later visit finds none.
void MainMenu::showLoadNotice() {
  const std::string notice = scriptManager->dataManagement->takeLoadNotice();
  engine::GameObject* element = scriptManager->uiManager->saveNotice.get();
  engine::Transform* box = element ? element->transform().find(menus::names::saveNoticeBox) : nullptr;
  if (notice.empty() || !box) return;
  if (auto* text = box->gameObject().getComponentInChildren<engine::Text>(true)) text->setText(notice);
  box->gameObject().setActive(true);
}

void MainMenu::requestInterstitial() { systems().ads.showInterstitial(); }

void MainMenu::NewGameButton() {
  requestInterstitial();
  const bool saveExists = scriptManager->dataManagement->SaveExists();
  scriptManager->soundManager->PlaySoundOnce(menus::names::sounds::button);
  if (!saveExists) {
    scriptManager->loadingManager->LoadScene(std::string(frame::names::playerCreationScene));
    return;
  }
  scriptManager->animationManager->NewGameButtonAnimation(menus::names::cues::newGameShiftRight);
  scriptManager->animationManager->LoadGameButtonAnimation(menus::names::cues::loadGameShiftRight);
  scriptManager->animationManager->NewSaveWindowAnimation(menus::names::cues::confirmNewGameOpen);
}

void MainMenu::LoadGameButton() {
  if (!scriptManager->dataManagement->SaveExists()) {
    // Shown under the interstitial this press asks for, the message would fade unseen: it
    // waits until the ad is closed (or shows at once when no ad comes).
    engine::ComponentRef<MainMenu> self(this);
    systems().ads.showInterstitial([self] {
      if (self) self->scriptManager->animationManager->NoSaveMessageAnimation(menus::names::cues::noSaveMessageOpen);
    });
    return;
  }
  requestInterstitial();
  scriptManager->soundManager->PlaySoundOnce(menus::names::sounds::button);
  scriptManager->animationManager->LoadGameButtonAnimation(menus::names::cues::loadGamePress);
  scriptManager->loadingManager->LoadScene(std::string(frame::names::worldScene));
}

void MainMenu::YesButton() {
  scriptManager->soundManager->PlaySoundOnce(menus::names::sounds::button);
  scriptManager->animationManager->NewSaveWindowAnimation(menus::names::cues::confirmNewGameClose);
  scriptManager->dataManagement->DeleteData();
  scriptManager->loadingManager->LoadScene(std::string(frame::names::playerCreationScene));
}

void MainMenu::NoButton() {
  scriptManager->soundManager->PlaySoundOnce(menus::names::sounds::button);
  scriptManager->animationManager->NewSaveWindowAnimation(menus::names::cues::confirmNewGameClose);
  scriptManager->animationManager->NewGameButtonAnimation(menus::names::cues::newGameShiftLeft);
  scriptManager->animationManager->LoadGameButtonAnimation(menus::names::cues::loadGameShiftLeft);
}

// The frame ends, and with it the game: the settings are written as the engine goes.
void MainMenu::QuitButton() { systems().platform.quit(); }

void MainMenu_Camera::onFrame() {
  engine::GameObject* centre = target.get();
  if (!centre) return;
  // Rotating about the vertical axis through the target moves the camera along a circle and
  // turns it by the same angle, so it keeps looking at the target.
  const float degrees = 3.0f * systems().time.deltaTime;
  const engine::Quat turn = glm::angleAxis(glm::radians(degrees), engine::Vec3(0, 1, 0));
  const engine::Vec3 pivot = centre->transform().position();
  engine::Transform& t = transform();
  t.setPosition(pivot + turn * (t.position() - pivot));
  t.setRotation(turn * t.rotation());
}

// Objects of a name are found oldest first: another one found is the music carried from an
// earlier visit, still playing.
void MainMenu_Music::onCreate() {
  const engine::WorldAccess& world = systems().world;
  engine::GameObject* playing = world.find(gameObject().name());
  if (playing && playing != &gameObject() && playing->getComponent<MainMenu_Music>()) {
    gameObject().setActive(false);
    world.destroy(gameObject());
    return;
  }
  world.carryAcrossLoads(gameObject());
}

void MainMenu_Music::onFrame() {
  const std::string& scene = systems().scenes.activeSceneName();
  if (scene != frame::names::mainMenuScene && scene != frame::names::playerCreationScene) systems().world.destroy(gameObject());
}

}  // namespace game
