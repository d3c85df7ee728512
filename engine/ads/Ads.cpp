#include "engine/ads/Ads.h"

#include <fstream>
#include <nlohmann/json.hpp>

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
// agree. The record is a few bytes: a much longer file is damaged too, and is not read whole.
void Ads::loadConsent() {
  std::ifstream in(consentFile_, std::ios::binary);
  if (!in) return;
  std::string text(maxConsentRecordBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() <= maxConsentRecordBytes)
    if (const auto consent = readConsentRecord(text)) {
      consent_ = *consent;
      return;
    }
  engine_.log().warning(consentFile_.string() + ": unreadable consent record; the player will be asked again");
}

void Ads::storeConsent() {
  const auto temporary = consentFile_.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << nlohmann::json{{"personalisedAds", *consent_}}.dump() << "\n";
    if (!out) {
      engine_.log().error("cannot store the advertising consent in " + consentFile_.string());
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, consentFile_, ec);
  if (ec) engine_.log().error("cannot store the advertising consent: " + ec.message());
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
