/*
 * Connects a consent popup and an advertisement panel to the ads system. At start the panel either
 * initialises ads from an answer already given or shows the popup, whose answer then does the
 * initialising instead. After that the panel asks each frame which ads are ready, and its button
 * handlers pass requests on. A rewarded video reports back through a callback, which ends in the
 * coin count.
 */
#include "game/ads/GDPRPopup.h"

#include "engine/ads/Ads.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/runtime/Systems.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

// The consent is set before initialise(), so that the package starts with the answer in place;
// onStart keeps the same order by initialising only once consent is known.
void GDPRPopup::answer(bool accepted) {
  auto& ads = systems().ads;
  ads.setUserConsent(accepted);
  ads.initialise();
  gameObject().setActive(false);
}

void GDPRPopup::YesButtonPressed() { answer(true); }

void GDPRPopup::NoButtonPressed() { answer(false); }

// The scene sets the panel's references; files name them as the fields are named.
void MainGameScript::reflect(engine::TypeBuilder<MainGameScript>& b) {
  b.field("GDPRPopup", &MainGameScript::GDPRPopup).field("interstitialButton", &MainGameScript::interstitialButton);
  b.field("rewardedButton", &MainGameScript::rewardedButton).field("coinText", &MainGameScript::coinText);
  b.op("InterstitialButtonPressed", &MainGameScript::InterstitialButtonPressed);
  b.op("ShowRewardedVideo", &MainGameScript::ShowRewardedVideo).op("ShowSmartBanner", &MainGameScript::ShowSmartBanner);
  b.op("ShowBanner", &MainGameScript::ShowBanner).op("HideBanner", &MainGameScript::HideBanner);
}

// With no answer yet, nothing is initialised here: that waits for the popup's buttons.
void MainGameScript::onStart() {
  auto& ads = systems().ads;
  engine::GameObject* popup = GDPRPopup.get();
  if (ads.consentWasSet()) {
    ads.initialise();
    if (popup) popup->setActive(false);
  } else if (popup) {
    popup->setActive(true);
  }
}

void MainGameScript::onFrame() {
  auto& ads = systems().ads;
  if (interstitialButton) interstitialButton->setInteractable(ads.interstitialAvailable());
  if (rewardedButton) rewardedButton->setInteractable(ads.rewardedVideoAvailable());
}

void MainGameScript::InterstitialButtonPressed() { systems().ads.showInterstitial(); }

void MainGameScript::ShowRewardedVideo() {
  // The package calls back on the main thread, inside a frame; the ref guards against the panel
  // having gone with its scene by then.
  engine::ComponentRef<MainGameScript> self(this);
  systems().ads.showRewardedVideo([self](bool completed) {
    if (self) self->VideoComplete(completed);
  });
}

// A video that was not completed earns nothing. Two completed ones from a fresh panel give 0 +
// 1000 + 1000, shown as "Coins: 2000".
void MainGameScript::VideoComplete(bool completed) {
  if (!completed) return;
  coins += 1000;
  if (coinText) coinText->setText("Coins: " + std::to_string(coins));
}

void MainGameScript::ShowSmartBanner() { systems().ads.showBanner(engine::BannerPosition::bottom, engine::BannerType::smart); }

void MainGameScript::ShowBanner() { systems().ads.showBanner(engine::BannerPosition::bottom, engine::BannerType::standard); }

void MainGameScript::HideBanner() { systems().ads.hideBanner(); }

}  // namespace game
