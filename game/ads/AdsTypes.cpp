/*
 * Makes the consent popup and the advertisement panel available under their registered type names.
 */
#include "game/ads/AdsTypes.h"

#include "engine/core/FieldCodec.h"
#include "game/ads/GDPRPopup.h"

namespace game {

void registerAdsTypes(engine::TypeRegistry& types) {
  types.add<GDPRPopup>("GDPRPopup");
  types.add<MainGameScript>("MainGameScript");
}

}  // namespace game
