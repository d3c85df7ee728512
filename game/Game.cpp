/*
 * Joins the game to the engine: hands over its component types and its dump and log hooks, and
 * opens the first scene. The build list is checked before anything is opened, so a build that
 * lacks a scene fails at the start and not when play first reaches that scene.
 */
#include "game/Game.h"

#include <algorithm>
#include <string>

#include "engine/core/ContentError.h"
#include "engine/runtime/Systems.h"
#include "engine/scene/SceneManager.h"
#include "game/GameDump.h"
#include "game/ads/AdsTypes.h"
#include "game/blocks/BlocksTypes.h"
#include "game/character/CharacterTypes.h"
#include "game/frame/Names.h"
#include "game/frame/FrameTypes.h"
#include "game/inventory/InventoryTypes.h"
#include "game/loot/LootTypes.h"
#include "game/menus/MenuTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/save/SaveTypes.h"
#include "game/settings/SettingsTypes.h"
#include "game/worldplay/WorldPlayTypes.h"

namespace game {

engine::GameHooks hooks() {
  return {.registerTypes = registerGameTypes, .dumpState = dumpGameState, .clearLogs = clearGameLogs};
}

void registerGameTypes(engine::TypeRegistry& types) {
  registerFrameTypes(types);
  registerInventoryTypes(types);
  registerBlocksTypes(types);
  registerCharacterTypes(types);
  registerLootTypes(types);
  registerPlayerTypes(types);
  registerSaveTypes(types);
  registerMenuTypes(types);
  registerAdsTypes(types);
  registerSettingsTypes(types);
  registerWorldPlayTypes(types);
}

namespace {

// Throws a ContentError that begins with the build file's name, so that the message says which
// file to mend.
void checkBuildList(const engine::SceneManager& scenes) {
  const std::vector<std::string>& build = scenes.buildList();
  // front() needs a list with at least one scene; BuildListFuzz holds readBuildList to refusing an
  // empty one.
  if (build.front() != frame::names::mainMenuScene)
    throw engine::ContentError(scenes.buildFile() + ": the first scene must be " + std::string(frame::names::mainMenuScene) +
                               ", which makes the universal object every other scene needs; the build starts with " +
                               build.front());
  // These two may stand anywhere after the main menu; only their presence is checked, not their
  // order.
  for (std::string_view scene : {frame::names::playerCreationScene, frame::names::worldScene})
    if (std::find(build.begin(), build.end(), scene) == build.end())
      throw engine::ContentError(scenes.buildFile() + ": the build lacks " + std::string(scene) + ", which the game loads");
}

}  // namespace

// After the check, the front of the list is known to be the main menu scene.
void openFirstScene(const engine::Systems& systems) {
  engine::SceneManager& scenes = systems.scenes;
  checkBuildList(scenes);
  scenes.open(scenes.buildList().front());
}

}  // namespace game
