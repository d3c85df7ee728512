/*
 * Fills the registry of interface elements from the running scene, so that game logic reads fields
 * instead of searching by name. UI_Locate starts the work: when it is created, it compares the
 * active scene's name and calls the matching Locate method on the hub's UIManager. Elements are
 * found by name or by position under a parent, so a parent must be looked up before its children.
 * The loading screen has a lookup of its own, which UI_Locate does not call.
 */
#include "game/frame/UIManager.h"

#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Systems.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/frame/Names.h"
#include "game/frame/ScriptManager.h"

namespace game {

// A name that is not found gives an empty element, which tests false.
UIManager::Element UIManager::byName(const char* name) const { return systems().world.find(name); }

// An empty parent or a missing child gives an empty element, so callers need no checks: without a
// game over window, both of its buttons come out empty.
UIManager::Element UIManager::child(const Element& parent, size_t index) {
  engine::Transform* c = parent ? parent->transform().child(index) : nullptr;
  return c ? Element(&c->gameObject()) : Element();
}

void UIManager::LocateMainMenuUI() {
  newGameButton = byName("UI_Button_NewGame");
  loadGameButton = byName("UI_Button_LoadGame");
  newSaveWindow = byName("UI_Window_NewSave");
  noSaveMessage = byName("UI_Text_NoSave");
  saveNotice = byName("UI_Text_SaveNotice");
}

void UIManager::LocatePlayerCreationUI() {
  playerNameInputField = byName("UI_InputField_Name");
  // The world's lookup writes this same field, so it refers to the scene located last.
  saveText = byName("UI_Text_Saved");
}

void UIManager::LocateWorldUI() {
  healthBar = byName("UI_HealthBar");
  gameOverBackground = byName("UI_Image_GameOverBackground");
  gameOverWindow = byName("UI_GameOverWindow");
  // Position decides here, not name: reordering the window's children would bind these two fields
  // to other elements.
  gameOverExitButton = child(gameOverWindow, 2);
  respawnButton = child(gameOverWindow, 1);

  saveWindow = byName("UI_SaveWindow");
  saveText = byName("UI_Text_Saved");
  lootWindow = byName("UI_LootWindow");
  lootButtons = {};
  // Children 0 and 1 are passed over: k = 0 takes child 2, and k = 4 takes child 6.
  for (size_t k = 0; k < lootButtons.size(); ++k) lootButtons[k] = child(lootWindow, k + 2);

  // The on-screen buttons exist on phones only: an absent one keeps the earlier value.
  if (Element e = byName("UI_Button_MoveLeft")) moveLeftButton = e;
  if (Element e = byName("UI_Button_MoveRight")) moveRightButton = e;
  if (Element e = byName("UI_Button_Jump")) jumpButton = e;

  inventoryButton = byName("UI_Button_Inventory");
  inventoryWindow = byName("UI_InventoryWindow");
  blockManipulationWindow = byName("UI_BlockManipulationWindow");
  tooltipName = byName("UI_Text_TooltipName");
  tooltipDescription = byName("UI_Text_TooltipDescription");
  tooltipIcon = byName("UI_Image_TooltipIcon");
  destroyRatingIcon = byName("UI_Image_DestroyRatingIcon");
  destroyRatingText = child(destroyRatingIcon, 0);

  inventoryHeadButton = byName("UI_Button_HeadItem");
  inventoryTorsoButton = byName("UI_Button_TorsoItem");
  inventoryRightHandButton = byName("UI_Button_RightHandItem");
  inventoryLeftHandButton = byName("UI_Button_LeftHandItem");
  inventoryBlockButton = byName("UI_Button_BlockItem");
  characterName = byName("UI_Text_CharacterName");
  createButton = byName("UI_Button_CreateBlock");
  destroyButton = byName("UI_Button_DestroyBlock");
  exitButton = byName("UI_Button_ExitBlockManipulation");
  blockDestroyLoadingBarGO = byName("UI_ProgressBar_BG");
  blockDestroyLoadingBar = byName("UI_ProgressBar_MG");

  // In each equipment button child 0 is the icon and child 1 the amount. A button that was
  // inactive during the lookup above leaves both of its fields empty.
  equippedHeadItemIcon = child(inventoryHeadButton, 0);
  equippedHeadItemAmount = child(inventoryHeadButton, 1);
  equippedTorsoItemIcon = child(inventoryTorsoButton, 0);
  equippedTorsoItemAmount = child(inventoryTorsoButton, 1);
  equippedRightHandItemIcon = child(inventoryRightHandButton, 0);
  equippedRightHandItemAmount = child(inventoryRightHandButton, 1);
  equippedLeftHandItemIcon = child(inventoryLeftHandButton, 0);
  equippedLeftHandItemAmount = child(inventoryLeftHandButton, 1);
  equippedBlockItemIcon = child(inventoryBlockButton, 0);
  equippedBlockItemAmount = child(inventoryBlockButton, 1);

  nullSelectionIcon = systems().resources.load<engine::Sprite>("UI/Icon_NoSelection");
}

void UIManager::LocateLoadingScreen() {
  loadingScreen = byName("LoadingScreen");
  loadingBar = byName("LoadingScreen_LoadingBar");
}

void UI_Locate::onCreate() {
  // Throws when there is no hub, so the calls below need no null check on it.
  scriptManager = &ScriptManager::hub(systems());
  // Each test reads the scene's name again, as the registry's lookups may not change it.
  auto& scenes = systems().scenes;
  // The uiManager pointer is set in ScriptManager::onCreate, which must have run before this hook.
  // A scene with any other name matches no test and leaves the registry as it was.
  if (scenes.activeSceneName() == frame::names::mainMenuScene) scriptManager->uiManager->LocateMainMenuUI();
  if (scenes.activeSceneName() == frame::names::playerCreationScene) scriptManager->uiManager->LocatePlayerCreationUI();
  if (scenes.activeSceneName() == frame::names::worldScene) scriptManager->uiManager->LocateWorldUI();
}

}  // namespace game
