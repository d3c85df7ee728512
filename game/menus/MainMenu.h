#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Prefab.h"

namespace game {

class ScriptManager;

// The main menu: makes the universal object on the first visit, and starts a new game (after a
// confirmation when a save exists) or loads the saved one. Where the game may end itself (an
// installed desktop game, not a phone's or a web page's) its Quit button ends it. On
// the first visit it tells the player what became of a save that could not simply be loaded.
class MainMenu : public engine::Component {
 public:
  void onCreate() override;
  void onStart() override;

  void NewGameButton();
  void LoadGameButton();
  void YesButton();
  void NoButton();
  void QuitButton();

  static void reflect(engine::TypeBuilder<MainMenu>& b) {
    b.op("NewGameButton", &MainMenu::NewGameButton).op("LoadGameButton", &MainMenu::LoadGameButton);
    b.op("YesButton", &MainMenu::YesButton).op("NoButton", &MainMenu::NoButton);
    b.op("QuitButton", &MainMenu::QuitButton);
  }

 private:
  void requestInterstitial();
  void checkUniversalObject(const engine::GameObject& hub) const;
  void showLoadNotice();

  std::shared_ptr<engine::Prefab> universalComponentsObject;
  ScriptManager* scriptManager = nullptr;
};

// Circles the menu camera about the vertical axis through its target, 3 degrees a second.
class MainMenu_Camera : public engine::Component {
 public:
  engine::ObjectRef target;
  void onFrame() override;
  static void reflect(engine::TypeBuilder<MainMenu_Camera>& b) { b.field("target", &MainMenu_Camera::target); }
};

// Keeps the menu music playing into the character creator, and ends it anywhere else. Back in
// the menu from the creator, the music already playing goes on and the scene's own gives way.
class MainMenu_Music : public engine::Component {
 public:
  void onCreate() override;
  void onFrame() override;
  static void reflect(engine::TypeBuilder<MainMenu_Music>&) {}
};

}  // namespace game
