#include "engine/ads/HouseAdNetwork.h"

#include "engine/core/FieldCodec.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {

const char* prefabOf(AdKind kind) {
  switch (kind) {
    case AdKind::interstitial: return "Prefabs/Ads/HouseInterstitial";
    case AdKind::rewarded: return "Prefabs/Ads/HouseRewarded";
    case AdKind::banner: return "Prefabs/Ads/HouseBanner";  // + "Top" or "Bottom"
  }
  return "";
}

// Makes the ad's object and carries it across scene loads; null (after a log line) when the
// content lacks it, so a missing ad never stops the game. A faulty one is faulty content like
// any other: its ContentError goes on.
GameObject* showPrefab(Engine& engine, const std::string& path) {
  auto prefab = engine.get<Resources>().load<Prefab>(path);
  if (!prefab) {
    engine.log().warning("no advertisement template " + path);
    return nullptr;
  }
  GameObject& ad = instantiate(engine, *prefab, Vec3(0), Quat(1, 0, 0, 0));
  engine.world().carryAcrossLoads(ad);
  return &ad;
}

}  // namespace

void HouseAdNetwork::initialise(bool) { started_ = true; }

bool HouseAdNetwork::ready(AdKind kind) const { return started_ && untilFilled_[static_cast<size_t>(kind)] <= 0; }

void HouseAdNetwork::update(float dt) {
  if (!started_) return;
  for (float& t : untilFilled_) t -= dt;
}

// One full-screen ad at a time: a request while one is on screen shows nothing more.
bool HouseAdNetwork::show(AdKind kind, std::function<void(bool)> closed) {
  const auto onScreen = showing();
  if (!ready(kind) || (onScreen && *onScreen != AdKind::banner)) return false;
  untilFilled_[static_cast<size_t>(kind)] = fillSeconds;
  GameObject* ad = showPrefab(engine_, prefabOf(kind));
  auto* view = ad ? ad->getComponent<HouseAdView>() : nullptr;
  if (!view) {
    if (ad) engine_.world().destroy(*ad);
    return false;
  }
  view->setRewarded(kind == AdKind::rewarded);
  view->setClosed(std::move(closed));
  fullScreen_ = ad;
  fullScreenKind_ = kind;
  return true;
}

std::optional<AdKind> HouseAdNetwork::showing() const {
  // An ad closed this frame is still there until the frame ends, but it is no longer showing.
  if (GameObject* ad = fullScreen_.get(); ad && !ad->isDestroyed()) return fullScreenKind_;
  if (GameObject* b = banner_.get(); b && !b->isDestroyed()) return AdKind::banner;
  return std::nullopt;
}

void HouseAdNetwork::showBanner(BannerPosition position, BannerType) {
  hideBanner();
  const std::string path = std::string(prefabOf(AdKind::banner)) + (position == BannerPosition::top ? "Top" : "Bottom");
  banner_ = showPrefab(engine_, path);
}

void HouseAdNetwork::hideBanner() {
  if (GameObject* b = banner_.get()) engine_.world().destroy(*b);
  banner_ = {};
}

void HouseAdView::reflect(TypeBuilder<HouseAdView>& b) {
  b.field("closableAfter", &HouseAdView::closableAfter).field("watchSeconds", &HouseAdView::watchSeconds);
  b.field("closeButton", &HouseAdView::closeButton);
  b.op("Close", &HouseAdView::Close);
}

void HouseAdView::onFrame() {
  shown_ += engine().time().unscaledDeltaTime;
  if (closeButton) closeButton->setInteractable(shown_ >= closableAfter);
}

void HouseAdView::Close() {
  if (shown_ < closableAfter || gameObject().isDestroyed()) return;
  gameObject().world().destroy(gameObject());
  if (auto closed = std::move(closed_)) closed(!rewarded_ || shown_ >= watchSeconds);
}

void registerAdsTypes(TypeRegistry& types) { types.add<HouseAdView>("HouseAdView"); }

}  // namespace engine
