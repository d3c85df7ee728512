#include "game/ads/AdsTypes.h"

#include "game/ads/GDPRPopup.h"

namespace game {

void registerAdsTypes(engine::TypeRegistry& types) {
  types.add<GDPRPopup>("GDPRPopup");
  types.add<MainGameScript>("MainGameScript");
}

}  // namespace game
