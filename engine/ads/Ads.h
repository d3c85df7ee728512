#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/core/Engine.h"

namespace engine {

enum class AdKind { interstitial, rewarded, banner };
enum class BannerPosition { top = 0, bottom = 1 };
enum class BannerType { standard = 0, smart = 1 };
std::string_view adKindName(AdKind kind);

// Where advertisements come from. A network fills ads some time after it is asked to load them
// and shows them when told; it never blocks the caller.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void initialise(bool personalised) = 0;
  virtual bool ready(AdKind kind) const = 0;
  // Shows a ready ad; `closed(completed)` runs on the main thread when it goes away. False when
  // nothing could be shown (then `closed` never runs).
  virtual bool show(AdKind kind, std::function<void(bool completed)> closed) = 0;
  virtual void showBanner(BannerPosition position, BannerType type) = 0;
  virtual void hideBanner() = 0;
  // Called every frame with the frame time.
  virtual void update(float dt) = 0;
  // The ad on screen: a full-screen one before a banner; nothing when none is.
  virtual std::optional<AdKind> showing() const = 0;
};

// A network with nothing to serve: every ad is unavailable, requests do nothing.
class NoFillNetwork : public AdNetwork {
 public:
  void initialise(bool) override {}
  bool ready(AdKind) const override { return false; }
  bool show(AdKind, std::function<void(bool)>) override { return false; }
  void showBanner(BannerPosition, BannerType) override {}
  void hideBanner() override {}
  void update(float) override {}
  std::optional<AdKind> showing() const override { return std::nullopt; }
};

// The answer a stored consent record gives ({"personalisedAds": true}); nothing when the text
// is not such a record.
std::optional<bool> readConsentRecord(std::string_view text);

// The advertising package: consent (kept in the data directory), initialisation, and requests
// for interstitials, rewarded videos and banners. Requests never fail or block: with no
// consent yet, no network fill or no ad ready they do nothing.
class Ads : public Service {
 public:
  Ads(Engine& engine, std::filesystem::path consentFile, std::unique_ptr<AdNetwork> network);

  void initialise();
  bool initialised() const { return initialised_; }
  void setUserConsent(bool accepted);
  bool consentWasSet() const { return consent_.has_value(); }
  std::optional<bool> consent() const { return consent_; }

  // `closed` runs when the interstitial goes away, or at once when none could be shown, so that
  // what must follow the ad (a message the player has to see) follows it in either case.
  void showInterstitial(std::function<void()> closed = {});
  bool interstitialAvailable() const;
  void showRewardedVideo(std::function<void(bool completed)> done);
  bool rewardedVideoAvailable() const;
  void showBanner(BannerPosition position, BannerType type);
  void hideBanner();

  // Frame step: lets the network load and close its ads.
  void update(float dt) { network_->update(dt); }
  std::optional<AdKind> showing() const { return network_->showing(); }

  // Every request the game made, for the state dump.
  struct Request {
    uint64_t frame;
    AdKind kind;
  };
  const EventLog<Request>& requests() const { return requests_; }
  void clearRequests() { requests_.clear(); }

 private:
  void record(AdKind kind) { requests_.push({engine_.time().frameCount, kind}); }
  // Far more than {"personalisedAds": false} needs.
  static constexpr size_t maxConsentRecordBytes = 4096;
  void loadConsent();
  void storeConsent();

  Engine& engine_;
  std::filesystem::path consentFile_;
  std::unique_ptr<AdNetwork> network_;
  std::optional<bool> consent_;
  bool initialised_ = false;
  EventLog<Request> requests_;
};

}  // namespace engine
