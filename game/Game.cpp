#include "game/Game.h"

#include "game/ads/AdsTypes.h"
#include "game/blocks/BlocksTypes.h"
#include "game/frame/FrameTypes.h"
#include "game/inventory/InventoryTypes.h"
#include "game/loot/LootTypes.h"
#include "game/menus/MenuTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/save/SaveTypes.h"
#include "game/settings/SettingsTypes.h"

namespace game {

void registerGameTypes(engine::Engine& engine) {
  auto& types = engine.types();
  registerFrameTypes(types);
  registerInventoryTypes(types);
  registerBlocksTypes(types);
  registerLootTypes(types);
  registerPlayerTypes(types);
  registerSaveTypes(types);
  registerMenuTypes(types);
  registerAdsTypes(types);
  registerSettingsTypes(types);
}

}  // namespace game
