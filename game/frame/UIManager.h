#pragma once
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Sprite;
}

namespace game {

// The registry of the user-interface elements game logic touches, refilled for each scene by
// its UI_Locate (and the loading screen by LoadingManager). Elements by name are found only when
// active; elements by child position are found active or not. Fields are never cleared: after a
// scene change they read empty until the next lookup of their scene.
class UIManager : public engine::Component {
 public:
  using Element = engine::ObjectRef;

  // Main menu.
  Element newGameButton, loadGameButton, newSaveWindow, noSaveMessage;
  // What became of a save that could not simply be loaded (MainMenu shows it once).
  Element saveNotice;
  // Character creator, and its saved message (saveText below) for a first save that failed.
  Element playerNameInputField;
  // World.
  Element healthBar, gameOverBackground, gameOverWindow, gameOverExitButton, respawnButton;
  Element saveWindow, saveText, lootWindow;
  std::array<Element, 5> lootButtons;
  Element moveLeftButton, moveRightButton, jumpButton;
  Element inventoryButton, inventoryWindow, blockManipulationWindow;
  Element tooltipName, tooltipDescription, tooltipIcon, destroyRatingIcon, destroyRatingText;
  Element inventoryHeadButton, inventoryTorsoButton, inventoryRightHandButton, inventoryLeftHandButton,
      inventoryBlockButton;
  Element characterName, createButton, destroyButton, exitButton;
  Element blockDestroyLoadingBarGO, blockDestroyLoadingBar;
  Element equippedHeadItemIcon, equippedHeadItemAmount, equippedTorsoItemIcon, equippedTorsoItemAmount;
  Element equippedRightHandItemIcon, equippedRightHandItemAmount, equippedLeftHandItemIcon,
      equippedLeftHandItemAmount;
  Element equippedBlockItemIcon, equippedBlockItemAmount;
  std::shared_ptr<engine::Sprite> nullSelectionIcon;
  // Every scene that starts a scene load.
  Element loadingScreen, loadingBar;

  void LocateMainMenuUI();
  void LocatePlayerCreationUI();
  void LocateWorldUI();
  void LocateLoadingScreen();

  static void reflect(engine::TypeBuilder<UIManager>&) {}

 private:
  Element byName(const char* name) const;
  static Element child(const Element& parent, size_t index);
};

// Looks up the current scene's elements when the scene is created.
class UI_Locate : public engine::Component {
 public:
  void onCreate() override;
  static void reflect(engine::TypeBuilder<UI_Locate>&) {}

 private:
  class ScriptManager* scriptManager = nullptr;
};

}  // namespace game
