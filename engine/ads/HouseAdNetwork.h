#pragma once
#include <array>
#include <functional>

#include "engine/ads/Ads.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class Button;

// Our own advertisements, served from content: a full-screen interstitial or rewarded video
// ("Prefabs/Ads/HouseInterstitial", "Prefabs/Ads/HouseRewarded") that can be closed after a short
// delay, and banners ("Prefabs/Ads/HouseBannerTop", "Prefabs/Ads/HouseBannerBottom"). Each kind fills a few seconds after the
// network starts and again after each showing. Shown ads are carried across scene loads and
// never stop the game underneath.
class HouseAdNetwork : public AdNetwork {
 public:
  explicit HouseAdNetwork(Engine& engine) : engine_(engine) {}

  void initialise(bool personalised) override;
  bool ready(AdKind kind) const override;
  bool show(AdKind kind, std::function<void(bool completed)> closed) override;
  void showBanner(BannerPosition position, BannerType type) override;
  void hideBanner() override;
  void update(float dt) override;
  std::optional<AdKind> showing() const override;

  static constexpr float fillSeconds = 3;

 private:
  Engine& engine_;
  bool started_ = false;
  std::array<float, 3> untilFilled_{fillSeconds, fillSeconds, fillSeconds};
  ObjectRef banner_;
  ObjectRef fullScreen_;  // the interstitial or rewarded ad on screen
  AdKind fullScreenKind_ = AdKind::interstitial;
};

// On a house advertisement's root: counts down until it may be closed, then closes on Close().
class HouseAdView : public Component {
 public:
  float closableAfter = 2;
  // Rewarded ads count as watched once they were shown this long.
  float watchSeconds = 5;
  ComponentRef<Button> closeButton;

  void onFrame() override;
  void Close();
  void setClosed(std::function<void(bool completed)> closed) { closed_ = std::move(closed); }
  void setRewarded(bool rewarded) { rewarded_ = rewarded; }

  static void reflect(TypeBuilder<HouseAdView>& b);

 private:
  float shown_ = 0;
  bool rewarded_ = false;
  std::function<void(bool)> closed_;
};

void registerAdsTypes(TypeRegistry& types);

}  // namespace engine
