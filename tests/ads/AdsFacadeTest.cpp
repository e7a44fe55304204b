// The facade and the units on the sandbox network, where scenarios cannot look closely enough:
// real-time waits during pause, the tiers' identifiers and show order, banner positions, rewards,
// the second network's messages and platforms, and an initialisation error.
#include <gtest/gtest.h>

#include "ads/AdmobBanner.h"
#include "ads/AdmobInterstitial.h"
#include "ads/AdmobRewarded.h"
#include "ads/AdsInitializer.h"
#include "ads/SolaceInterstitial.h"
#include "ads/AdsTestSupport.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace {

using ads_test::AdsRun;
using ads_test::AdsSetup;
using P = eng::AdPosition;

TEST(AdsFacade, InterstitialDuringPauseRunsOnRealTime) {
  AdsRun r;
  ASSERT_TRUE(r.loaded);
  eng::SceneObject& panel = *r.ads().adLoadingBG;
  r.program.world().time().scale = 0.0f;
  // First call: nothing loaded, so no panel, only the high tier's load.
  r.ads()._ShowInterstitialAd();
  EXPECT_FALSE(panel.active_self());
  r.seconds(0.2);
  ASSERT_TRUE(r.ads().admobInterstitial->adisLoaded_hf);
  r.ads()._ShowInterstitialAd();
  EXPECT_TRUE(panel.active_self());
  r.seconds(1.9);
  EXPECT_FALSE(r.sandbox.showing());
  r.seconds(0.2);
  ASSERT_TRUE(r.sandbox.showing());
  EXPECT_EQ(r.sandbox.showing()->unit, "int-hf");
  EXPECT_EQ(panel.get_component_in_children<eng::Text>()->text, "Please Wait...");
  r.seconds(2.8);
  EXPECT_TRUE(panel.active_self());
  r.seconds(0.2);
  EXPECT_FALSE(panel.active_self()) << "the panel hides 5 real seconds after it came up";
  EXPECT_EQ(r.program.world().time().scale, 0.0f);
}

TEST(AdmobUnits, LiveTiersFallThroughTheirOwnIdentifiersAndShowHighToLow) {
  AdsRun r;
  r.sandbox.script("int-hf", eng::AdSandbox::Rule::FailAlways);
  r.sandbox.script("int-mf", eng::AdSandbox::Rule::NoFill);
  game::AdmobInterstitial& unit = *r.ads().admobInterstitial;
  unit.ShowInterstitial();
  r.seconds(0.5);
  EXPECT_EQ(r.log_count("AdSandbox: load interstitial int-hf"), 1u);
  EXPECT_EQ(r.log_count("AdSandbox: load interstitial int-mf"), 1u);
  EXPECT_EQ(r.log_count("AdSandbox: load interstitial int-lf"), 1u);
  EXPECT_TRUE(unit.adisLoaded_lf);
  EXPECT_FALSE(unit.adisLoaded_hf || unit.adisLoaded_mf);

  // Medium and low loaded, high not: the medium ad is shown.
  r.sandbox.clear_script("");
  unit.RequestInterstitial_mf();
  r.seconds(0.2);
  unit.ShowInterstitial();
  ASSERT_TRUE(r.sandbox.showing());
  EXPECT_EQ(r.sandbox.showing()->unit, "int-mf");
  r.seconds(3.0);
  ASSERT_TRUE(r.sandbox.close_showing());
  r.seconds(0.05);
  // Closed: destroyed, high requested with its flag cleared; the medium flag stays up.
  EXPECT_EQ(r.log_count("AdSandbox: interstitial int-mf destroyed"), 1u);
  EXPECT_EQ(r.log_count("AdSandbox: load interstitial int-hf"), 2u);
  EXPECT_TRUE(unit.adisLoaded_mf);
  EXPECT_FALSE(unit.adisLoaded_hf);
  // A show before high is back passes over the used medium ad and takes low.
  unit.ShowInterstitial();
  ASSERT_TRUE(r.sandbox.showing());
  EXPECT_EQ(r.sandbox.showing()->unit, "int-lf");
}

TEST(AdmobUnits, BannerPositionsMoveShownBannersAndTheFirstFlagPlacesNewOnes) {
  AdsRun r;
  auto where = [&] {
    const auto banners = r.sandbox.visible_banners();
    return banners.size() == 1 ? banners.front().position : P::Top;
  };
  r.ads()._ShowBannerAd();
  r.seconds(0.2);
  ASSERT_EQ(r.sandbox.visible_banners().size(), 1u);
  EXPECT_EQ(where(), P::BottomRight);  // the designer's position
  r.ads()._ResetBannerPosition(game::BannerPosition::TopLeft);
  EXPECT_EQ(where(), P::TopLeft);
  r.ads()._ResetBannerPosition(game::BannerPosition::BottomRight);
  EXPECT_EQ(where(), P::BottomRight);
  // TopLeft stays marked and comes first in the request order.
  r.ads()._ShowBannerAd();
  r.seconds(0.2);
  EXPECT_EQ(where(), P::TopLeft);
  r.ads()._ResetBannerPosition(static_cast<game::BannerPosition>(6));
  EXPECT_EQ(r.log_count("6 is not a banner position"), 1u);
  // Destroy takes every tier's view, and a second destroy finds none.
  r.ads()._DestroyBannerAd();
  r.ads()._DestroyBannerAd();
  EXPECT_TRUE(r.sandbox.visible_banners().empty());
  EXPECT_EQ(r.log_count("AdSandbox: banner ban-hf destroyed"), 2u);
}

TEST(AdmobUnits, ARewardIsLoggedAndGrantsNothing) {
  struct Case {
    double amount;
    const char* shown;
  };
  for (const Case& c : {Case{10.0, "10"}, Case{2.5, "2.5"}, Case{1234567.0, "1234567"}, Case{100000000.0, "100000000"},
                        Case{0.1, "0.1"}, Case{-3.0, "-3"}})
    EXPECT_EQ(game::AdmobRewarded::reward_line({"coins", c.amount}),
              std::string("HandleRewardedAdRewarded event received for ") + c.shown + " coins");
  AdsRun r;
  r.ads()._ShowRewardedAd();
  r.seconds(0.2);
  r.ads()._ShowRewardedAd();
  ASSERT_TRUE(r.sandbox.showing());
  EXPECT_FALSE(r.sandbox.close_showing()) << "the countdown runs first";
  r.seconds(5.0);
  const int coins = r.program.store().get_int("Coins");
  ASSERT_TRUE(r.sandbox.close_showing());
  r.seconds(0.05);
  EXPECT_EQ(r.log_count("HandleRewardedAdRewarded event received for 10 coins"), 1u);
  EXPECT_EQ(r.program.store().get_int("Coins"), coins);
  EXPECT_EQ(r.log_count("AdSandbox: load rewarded rew-hf"), 2u);  // the chain starts again at high
}

TEST(AdsFacade, AFirstNetworkErrorStopsItsAdsButNotTheSecondNetwork) {
  AdsSetup s;
  s.first_network_throws = true;
  AdsRun r(s);
  EXPECT_FALSE(r.ads().adsLoaded);
  r.seconds(0.3);
  r.ads()._ShowRewardedAd();
  r.ads()._ShowInterstitialAd();
  r.ads()._ShowBannerAd();
  EXPECT_EQ(r.log_count("AdSandbox: load rewarded"), 0u);
  EXPECT_EQ(r.log_count("AdSandbox: load interstitial"), 0u);
  EXPECT_EQ(r.log_count("AdSandbox: load banner"), 0u);
  ASSERT_TRUE(r.ads().adsInitializer->canShowSolaceAds);
  r.ads()._ShowSolaceAd();
  EXPECT_TRUE(r.ads().adLoadingBG->active_self());
  r.seconds(2.1);
  EXPECT_EQ(r.log_count("AdSandbox: show unit Interstitial_Android"), 1u);
}

TEST(SolaceUnits, PlatformPicksIdentifiersAndFailuresAreLoggedThenReloaded) {
  struct Case {
    eng::Platform platform;
    const char* unit;
  };
  for (const Case& c : {Case{eng::Platform::IOS, "Interstitial_iOS"}, Case{eng::Platform::Android, "Interstitial_Android"},
                        Case{eng::Platform::Other, "Interstitial_Android"}}) {
    AdsSetup s;
    s.platform = c.platform;
    AdsRun r(s);
    // Before the initialisation completes the facade shows nothing of this network.
    r.ads()._ShowSolaceAd();
    EXPECT_FALSE(r.ads().adLoadingBG->active_self());
    r.sandbox.script(c.unit, eng::AdSandbox::Rule::FailTimes, 1);
    r.seconds(0.3);
    EXPECT_EQ(r.ads().solaceInterstitial->_adUnitId, c.unit);
    EXPECT_EQ(r.log_count(std::string("Error loading Ad Unit: ") + c.unit + " - INTERNAL_ERROR - scripted failure"), 1u);
    EXPECT_EQ(r.log_count(std::string("Loading Ad: ") + c.unit), 2u);
    // Two shows in a row: the second finds the unit used and not loaded again.
    r.ads().solaceInterstitial->ShowAd();
    r.seconds(3.1);
    ASSERT_TRUE(r.sandbox.close_showing());
    r.ads().solaceInterstitial->ShowAd();
    r.seconds(0.05);
    EXPECT_EQ(r.log_count(std::string("Error showing Ad Unit ") + c.unit + ": NOT_READY - unit " + c.unit + " is not loaded"),
              1u);
    EXPECT_EQ(r.log_count(std::string("Loading Ad: ") + c.unit), 3u);
  }
}

TEST(SolaceUnits, TestModeUsesTheBuiltInGameIdentifiers) {
  AdsSetup s;
  s.root = PH_SOURCE_DIR;
  s.scene = "BannerTest";
  s.platform = eng::Platform::IOS;
  AdsRun r(s);
  ASSERT_TRUE(r.loaded);
  const game::AdsInitializer& init = *r.ads().adsInitializer;
  EXPECT_TRUE(init._testMode);
  EXPECT_EQ(init._gameId, "5712340");
  EXPECT_TRUE(r.ads().admobBanner->TestAds);
  EXPECT_EQ(r.log_count("AdSandbox: second network initialising, game 5712340, test mode"), 1u);
}

}  // namespace
