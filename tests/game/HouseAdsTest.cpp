// The house advertisement network over the real templates, and the consent record.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/ads/Ads.h"
#include "engine/ads/HouseAdNetwork.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {

// The tests build their own Ads beside the running game's, with a separate consent file so that
// the two records don't mix. Two clocks are at work: a test passes time to its Ads by calling
// update, which brings the fill, while run advances the engine's frames, in which a shown ad ages
// and closes. Both helpers search the world for what is on screen.
class HouseAdsTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    startGame();
    run("frames 2");
  }
  // The ad's root objects (their names start with "HouseAd").
  int adsShown() {
    int n = 0;
    engine().world().forEachObject([&](GameObject& o) {
      // The comparison adds 0 or 1. Only parentless objects count, so an ad with many children is
      // still one, and rfind from position 0 matches the prefix alone.
      n += !o.transform().parent() && !o.isDestroyed() && o.name().rfind("HouseAd", 0) == 0;
    });
    return n;
  }
  HouseAdView* view() {
    HouseAdView* found = nullptr;
    engine().world().forEachObject([&](GameObject& o) {
      if (auto* v = o.getComponent<HouseAdView>(); v && !o.isDestroyed()) found = v;
    });
    return found;
  }
};

TEST_F(HouseAdsTest, AdsFillAfterAWhileAndCloseOnlyAfterTheirDelay) {
  Ads ads(engine(), data.path() / "consent-test.json", std::make_unique<HouseAdNetwork>(engine()));
  EXPECT_FALSE(ads.interstitialAvailable()) << "nothing before initialisation";
  // This request shows nothing, yet it is logged: it is the first of the two counted at the end.
  ads.showInterstitial();
  EXPECT_EQ(adsShown(), 0);
  ads.initialise();
  ads.update(HouseAdNetwork::fillSeconds - 0.5f);
  EXPECT_FALSE(ads.interstitialAvailable());
  // The two updates add up to half a second past fillSeconds, so the fill arrives between them.
  ads.update(1.0f);
  ASSERT_TRUE(ads.interstitialAvailable());
  int closed = 0;
  ads.showInterstitial([&] { ++closed; });
  ASSERT_NE(view(), nullptr);
  EXPECT_FALSE(ads.interstitialAvailable()) << "one showing uses up the fill";
  view()->Close();
  run("frames 1");
  EXPECT_EQ(closed, 0) << "not closable at once";
  run("seconds 2.1");
  view()->Close();
  run("frames 1");
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(adsShown(), 0);
  EXPECT_EQ(ads.requests().size(), 2u) << "every request is logged, shown or not";
}

TEST_F(HouseAdsTest, ARewardedVideoCountsOnlyWhenWatchedToTheEnd) {
  Ads ads(engine(), data.path() / "consent-test.json", std::make_unique<HouseAdNetwork>(engine()));
  ads.initialise();
  // Both times are long enough for Close to work, but 2.5 seconds falls short of the five that
  // count as watched and 5.5 does not.
  for (float watch : {2.5f, 5.5f}) {
    // Showing an ad uses up its fill, so each round has to wait for a new one.
    ads.update(HouseAdNetwork::fillSeconds + 0.1f);
    // Empty until the callback runs, which tells a callback that never came from one that reported
    // false.
    std::optional<bool> completed;
    ads.showRewardedVideo([&](bool c) { completed = c; });
    ASSERT_NE(view(), nullptr);
    run("seconds " + std::to_string(watch));
    view()->Close();
    run("frames 1");
    ASSERT_TRUE(completed.has_value());
    EXPECT_EQ(*completed, watch > 5) << watch;
  }
}

TEST_F(HouseAdsTest, BannersShowAtTheirEdgeAndHide) {
  Ads ads(engine(), data.path() / "consent-test.json", std::make_unique<HouseAdNetwork>(engine()));
  ads.initialise();
  ads.showBanner(BannerPosition::bottom, BannerType::smart);
  ads.showBanner(BannerPosition::top, BannerType::standard);
  run("frames 1");
  EXPECT_EQ(adsShown(), 1) << "a new banner replaces the old one";
  ads.hideBanner();
  run("frames 1");
  EXPECT_EQ(adsShown(), 0);
}

TEST_F(HouseAdsTest, TheConsentRecordSurvivesAndADamagedOneAsksAgain) {
  const auto file = data.path() / "consent-test.json";
  {
    Ads ads(engine(), file, std::make_unique<NoFillNetwork>());
    EXPECT_FALSE(ads.consentWasSet());
    ads.setUserConsent(true);
  }
  // A new Ads on the same path has only the file to learn the answer from, as the one that stored
  // it is gone with its scope.
  EXPECT_EQ(Ads(engine(), file, std::make_unique<NoFillNetwork>()).consent(), true);
  // The temporary stream closes at the end of the statement, so the cut-off record is on disk
  // before the next Ads reads it.
  std::ofstream(file) << "{\"personalisedAds\": ";
  EXPECT_FALSE(Ads(engine(), file, std::make_unique<NoFillNetwork>()).consentWasSet());
  // A record far longer than any the game writes is damaged too, and is not read whole.
  std::ofstream(file) << "{\"personalisedAds\": true" << std::string(8192, ' ') << "}";
  // Apart from its length the record is well-formed JSON, so it is the length that gets it
  // refused.
  EXPECT_FALSE(Ads(engine(), file, std::make_unique<NoFillNetwork>()).consentWasSet());
}

// The consent record goes through the game's files service like the save and the settings: a
// failed write keeps the answer on record and says why.
class ConsentFileTest : public testing_support::GameFixture {
 protected:
  // Hides the fixture's logged: this one searches the engine's developer log, error lines only,
  // for part of a message.
  bool logged(const std::string& part) {
    for (const auto& line : engine().log().lines())
      if (line.level == engine::DevLog::Level::error && line.text.find(part) != std::string::npos) return true;
    return false;
  }
  std::string consentPath() const { return (data.path() / "adsConsent.json").string(); }
};

TEST_F(ConsentFileTest, TheAnswerIsStoredThroughTheFilesService) {
  // Put in place before the game starts, so that the answer given in the consent window is written
  // to memory, where the test can look at it.
  engine::MemoryFiles& files = useMemoryFiles();
  startGame();
  run("frames 2\npress UI_Button_ConsentYes");
  const auto stored = files.contents(consentPath());
  ASSERT_TRUE(stored) << files.listing();
  EXPECT_EQ(readConsentRecord(std::string(stored->begin(), stored->end())), true);
  EXPECT_TRUE(files.temporariesOf(consentPath()).empty()) << "the temporary file is renamed over the record";
}

TEST_F(ConsentFileTest, AFailedWriteKeepsTheOldAnswerAndSaysWhy) {
  engine::MemoryFiles& files = useMemoryFiles();
  const std::string old = "{\"personalisedAds\":false}\n";
  files.put(consentPath(), engine::MemoryFiles::Bytes(old.begin(), old.end()));
  startGame();
  // Read-only from here on, after the old record was put in and the game has started, so the write
  // below is the one that fails.
  files.setReadOnly(true);
  // The new answer is the opposite of the stored one, so a record overwritten in spite of the
  // failure would show in the comparison.
  Ads(engine(), consentPath(), std::make_unique<NoFillNetwork>()).setUserConsent(true);
  EXPECT_TRUE(logged("cannot store the advertising consent")) << "the failure is reported";
  const auto stored = files.contents(consentPath());
  ASSERT_TRUE(stored);
  EXPECT_EQ(std::string(stored->begin(), stored->end()), old);
}

}  // namespace
