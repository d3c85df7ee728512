#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The consent popup: either answer is recorded, initialises the advertising package and closes it.
class GDPRPopup : public engine::Component {
 public:
  void YesButtonPressed();
  void NoButtonPressed();
  static void reflect(engine::TypeBuilder<GDPRPopup>& b) {
    b.op("YesButtonPressed", &GDPRPopup::YesButtonPressed).op("NoButtonPressed", &GDPRPopup::NoButtonPressed);
  }

 private:
  void answer(bool accepted);
};

// The advertisement test panel: consent at start, buttons enabled only while their kind of ad is
// ready, interstitials, rewarded videos (coins) and banners on demand.
class MainGameScript : public engine::Component {
 public:
  void onStart() override;
  void onFrame() override;

  void InterstitialButtonPressed();
  void ShowRewardedVideo();
  void ShowSmartBanner();
  void ShowBanner();
  void HideBanner();
  int Coins() const { return coins; }

  static void reflect(engine::TypeBuilder<MainGameScript>& b);

 private:
  void VideoComplete(bool completed);

  engine::ObjectRef GDPRPopup;
  engine::ComponentRef<engine::Button> interstitialButton;
  engine::ComponentRef<engine::Button> rewardedButton;
  engine::ComponentRef<engine::Text> coinText;
  int coins = 0;
};

}  // namespace game
