#include "engine/ads/Ads.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>

#include "engine/platform/FileReplacement.h"
#include "engine/platform/Files.h"

namespace engine {

std::string_view adKindName(AdKind kind) {
  switch (kind) {
    case AdKind::interstitial: return "interstitial";
    case AdKind::rewarded: return "rewarded";
    case AdKind::banner: return "banner";
  }
  return "?";
}

Ads::Ads(Engine& engine, std::filesystem::path consentFile, std::unique_ptr<AdNetwork> network)
    : engine_(engine), consentFile_(std::move(consentFile)), network_(std::move(network)) {
  loadConsent();
}

std::optional<bool> readConsentRecord(std::string_view text) {
  const auto record = nlohmann::json::parse(text, nullptr, false);
  if (record.is_object() && record.contains("personalisedAds") && record["personalisedAds"].is_boolean())
    return record["personalisedAds"].get<bool>();
  return std::nullopt;
}

// A damaged record counts as no answer, so the player is asked again rather than assumed to
// agree; so does a file that is not a record at all (a directory, a FIFO, a huge file).
void Ads::loadConsent() {
  auto bytes = engine_.get<Files>().read(consentFile_.string(), maxConsentRecordBytes);
  if (!bytes) {
    if (bytes.error().kind != IoError::Kind::missing)
      engine_.log().warning(bytes.error().message + "; the player will be asked again");
    return;
  }
  if (const auto consent = readConsentRecord(std::string(bytes->begin(), bytes->end()))) {
    consent_ = *consent;
    return;
  }
  engine_.log().warning(consentFile_.string() + ": unreadable consent record; the player will be asked again");
}

// Through the platform's files service, which makes the replace durable wherever the data
// directory lives (in a browser, written back to IndexedDB when the directory is flushed).
void Ads::storeConsent() {
  const std::string text = nlohmann::json{{"personalisedAds", *consent_}}.dump() + "\n";
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  if (auto stored = replaceFile(engine_.get<Files>(), consentFile_.string(), bytes); !stored)
    engine_.log().error("cannot store the advertising consent: " + stored.error().message);
}

void Ads::setUserConsent(bool accepted) {
  consent_ = accepted;
  storeConsent();
}

void Ads::initialise() {
  if (initialised_) return;
  initialised_ = true;
  network_->initialise(consent_.value_or(false));
}

bool Ads::interstitialAvailable() const { return initialised_ && network_->ready(AdKind::interstitial); }

bool Ads::rewardedVideoAvailable() const { return initialised_ && network_->ready(AdKind::rewarded); }

void Ads::showInterstitial(std::function<void()> closed) {
  record(AdKind::interstitial);
  const bool shown = interstitialAvailable() && network_->show(AdKind::interstitial, [closed](bool) {
    if (closed) closed();
  });
  if (!shown && closed) closed();
}

void Ads::showRewardedVideo(std::function<void(bool)> done) {
  record(AdKind::rewarded);
  if (!rewardedVideoAvailable()) return;
  network_->show(AdKind::rewarded, std::move(done));
}

void Ads::showBanner(BannerPosition position, BannerType type) {
  record(AdKind::banner);
  if (initialised_) network_->showBanner(position, type);
}

void Ads::hideBanner() { network_->hideBanner(); }

}  // namespace engine
