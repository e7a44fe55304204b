/*
 * Receives the game's ad calls and passes them to the ad units on the same object. Creation finds
 * the units and fills in their ids, start initialises the first network, and later calls pass an
 * availability gate and then the consent gate before reaching a unit. Interstitials of both
 * networks go through coroutines that can hold a loading panel for two seconds; counters of the
 * waiting routines let on_destroy show an ad whose wait was cut short. The live instance and the
 * consent latch are kept in the program's state, outside any one manager.
 */
#include "ads/AdsManager.h"

#include <string>

#include "ads/AdmobBanner.h"
#include "ads/AdmobBannerCustom.h"
#include "ads/AdmobInterstitial.h"
#include "ads/AdmobRewarded.h"
#include "ads/AdsInitializer.h"
#include "ads/AdsSettings.h"
#include "ads/SolaceInterstitial.h"
#include "flow/SavedKeys.h"
#include "platform/adnet/AdNetworks.h"
#include "platform/adnet/MobileAdNetwork.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
// Kept per program, so the consent latch outlasts a manager that is replaced by the next scene's.
struct AdsStatics {
  eng::Ref<AdsManager> instance;
  bool consent_seen = false;
};

// Without a default case the compiler can warn when a new position is left out; the return after
// the switch covers values outside the enum.
eng::AdPosition screen_position(BannerPosition p) {
  switch (p) {
    case BannerPosition::TopCenter: return eng::AdPosition::Top;
    case BannerPosition::TopLeft: return eng::AdPosition::TopLeft;
    case BannerPosition::TopRight: return eng::AdPosition::TopRight;
    case BannerPosition::BottomCenter: return eng::AdPosition::Bottom;
    case BannerPosition::BottomLeft: return eng::AdPosition::BottomLeft;
    case BannerPosition::BottomRight: return eng::AdPosition::BottomRight;
  }
  return eng::AdPosition::Top;
}
}  // namespace

eng::TypeInfo AdsManager::describe() {
  // The designer's values are given as member pointers, which allow writing as well as reading,
  // while adsLoaded goes through a getter that returns a copy.
  return eng::TypeBuilder<AdsManager>("AdsManager")
      .shown("instance", [] { return AdsManager::instance(); })
      .property("adsLoaded", [](const AdsManager& m) { return m.adsLoaded; })
      .field("adsType", &AdsManager::adsType)
      .field("bannerPosition", &AdsManager::bannerPosition)
      .field("SolaceAdsID", &AdsManager::SolaceAdsID)
      .field("InterstitialID_LF", &AdsManager::InterstitialID_LF)
      .field("InterstitialID_MF", &AdsManager::InterstitialID_MF)
      .field("InterstitialID_HF", &AdsManager::InterstitialID_HF)
      .field("BannerID_LF", &AdsManager::BannerID_LF)
      .field("BannerID_MF", &AdsManager::BannerID_MF)
      .field("BannerID_HF", &AdsManager::BannerID_HF)
      .field("CustomBannerID_LF", &AdsManager::CustomBannerID_LF)
      .field("CustomBannerID_MF", &AdsManager::CustomBannerID_MF)
      .field("CustomBannerID_HF", &AdsManager::CustomBannerID_HF)
      .field("RewardedID_LF", &AdsManager::RewardedID_LF)
      .field("RewardedID_MF", &AdsManager::RewardedID_MF)
      .field("RewardedID_HF", &AdsManager::RewardedID_HF)
      .field("adLoadingBG", &AdsManager::adLoadingBG)
      .method("_ShowBannerAd", &AdsManager::_ShowBannerAd)
      .method("_DestroyBannerAd", &AdsManager::_DestroyBannerAd)
      .method("_ShowCustomBanner", &AdsManager::_ShowCustomBanner)
      .method("_DestroyCustomBannerAd", &AdsManager::_DestroyCustomBannerAd)
      .method("_ShowInterstitialAd", &AdsManager::_ShowInterstitialAd)
      .method("_ShowSolaceAd", &AdsManager::_ShowSolaceAd)
      .method("_ShowRewardedAd", &AdsManager::_ShowRewardedAd)
      .method("_ResetBannerPosition", &AdsManager::_ResetBannerPosition)
      .method("SetBannerPosition", &AdsManager::SetBannerPosition)
      .build();
}

eng::Ref<AdsManager>& AdsManager::instance() { return eng::program().state<AdsStatics>().instance; }

AdsManager* AdsManager::facade(std::string_view operation) {
  if (AdsManager* live = instance().get()) return live;
  eng::program().log().error("AdsManager: no live ad manager in this scene; " + std::string(operation) + " skipped");
  return nullptr;
}

// The stored acceptance is read again on each call, so a change takes effect at the next ad
// request. Only the value 1 counts as accepted.
bool AdsManager::consented(std::string_view what) {
  eng::Program& p = eng::program();
  if (p.store().get_int(keys::kAccept) != 1) {
    p.log().info("AdsManager: " + std::string(what) + " declined: the privacy terms are not accepted yet");
    return false;
  }
  AdsStatics& s = p.state<AdsStatics>();
  if (!s.consent_seen) {
    // Set before the waiting load runs, so a consent check made from inside that load passes
    // straight through and does not start it again.
    s.consent_seen = true;
    if (AdsManager* live = s.instance.get())
      if (SolaceInterstitial* unit = live->solaceInterstitial.get()) unit->load_if_waiting();
  }
  return true;
}

// The units must all sit on this object, since their references are used at once without a test.
// The ids are written here and not in on_start because AdsInitializer reads its game id when it
// starts.
void AdsManager::on_create() {
  instance() = this;
  eng::SceneObject& self = game_object();
  admobInterstitial = self.get_component<AdmobInterstitial>();
  admobBanner = self.get_component<AdmobBanner>();
  admobBannerCustom = self.get_component<AdmobBannerCustom>();
  admobRewarded = self.get_component<AdmobRewarded>();
  adsInitializer = self.get_component<AdsInitializer>();
  solaceInterstitial = self.get_component<SolaceInterstitial>();

  admobInterstitial->interstitialId_lf = InterstitialID_LF;
  admobInterstitial->interstitialId_mf = InterstitialID_MF;
  admobInterstitial->interstitialId_hf = InterstitialID_HF;
  admobBanner->bannerId_lf = BannerID_LF;
  admobBanner->bannerId_mf = BannerID_MF;
  admobBanner->bannerId_hf = BannerID_HF;
  admobBannerCustom->customBannerId_lf = CustomBannerID_LF;
  admobBannerCustom->customBannerId_mf = CustomBannerID_MF;
  admobBannerCustom->customBannerId_hf = CustomBannerID_HF;
  admobRewarded->rewardedId_lf = RewardedID_LF;
  admobRewarded->rewardedId_mf = RewardedID_MF;
  admobRewarded->rewardedId_hf = RewardedID_HF;
  adsInitializer->_androidGameId = SolaceAdsID;
  adsInitializer->_iOSGameId = SolaceAdsID;

  // Runs after the live ids are copied, so the test game ids overwrite SolaceAdsID. The banner
  // units keep their own ids but use the sample unit while TestAds is set.
  if (adsType == AdsType::TestAds) {
    const AdsSettings settings = AdsSettings::load(program());
    adsInitializer->_androidGameId = settings.testGameIdAndroid;
    adsInitializer->_iOSGameId = settings.testGameIdIos;
    admobBanner->TestAds = true;
    admobBannerCustom->TestAds = true;
    admobInterstitial->TestAds = true;
    admobRewarded->TestAds = true;
    adsInitializer->_testMode = true;
  }
  SetBannerPosition();
}

void AdsManager::on_start() {
  try {
    // Nothing waits for completion, hence the empty callback. A standard exception turns adsLoaded
    // off, and the banner, interstitial and rewarded calls then return early; the watcher check
    // below still runs.
    eng::mobile_ads(program()).initialize([] {});
  } catch (const std::exception&) {
    adsLoaded = false;
  }
  handler.AnalyseANRThreads();
}

// Sets one flag and leaves the others as they are, so marks from earlier calls still take part in
// the banner's priority order.
void AdsManager::mark_position(BannerPosition position) {
  AdmobBanner& b = *admobBanner;
  switch (position) {
    case BannerPosition::TopCenter: b.TopCenter = true; break;
    case BannerPosition::TopLeft: b.TopLeft = true; break;
    case BannerPosition::TopRight: b.TopRight = true; break;
    case BannerPosition::BottomCenter: b.BottomCenter = true; break;
    case BannerPosition::BottomLeft: b.BottomLeft = true; break;
    case BannerPosition::BottomRight: b.BottomRight = true; break;
  }
}

void AdsManager::note(std::string_view operation) { program().log().info("AdsManager." + std::string(operation)); }

void AdsManager::SetBannerPosition() { mark_position(bannerPosition); }

void AdsManager::_ShowBannerAd() {
  note("_ShowBannerAd");
  // adsLoaded is tested first, so when the first network is unavailable the consent check, with
  // its log line and its waiting load, does not run.
  if (!adsLoaded || !consented("_ShowBannerAd")) return;
  admobBanner->DestroyBanner();
  admobBanner->RequestBanner_hf();
}

void AdsManager::_DestroyBannerAd() {
  note("_DestroyBannerAd");
  if (!adsLoaded) return;
  admobBanner->DestroyBanner();
}

void AdsManager::_ResetBannerPosition(BannerPosition position) {
  const int n = static_cast<int>(position);
  // A number outside the six positions (a mistyped binding argument) changes nothing.
  if (n < 0 || n > 5) {
    program().log().error("AdsManager._ResetBannerPosition: " + std::to_string(n) + " is not a banner position (0 to 5)");
    return;
  }
  // Logged after the range check, so a rejected number leaves the error line and no trace line.
  note("_ResetBannerPosition(" + std::to_string(n) + ")");
  mark_position(position);
  AdmobBanner& b = *admobBanner;
  // Several tiers can hold a view at once: after high fails and medium loads, both slots are
  // filled and both views are moved.
  for (AdTier t : {AdTier::High, AdTier::Low, AdTier::Medium})
    if (b.showing(t) && b.view(t)) b.view(t)->set_position(screen_position(position));
}

void AdsManager::_ShowInterstitialAd() {
  note("_ShowInterstitialAd");
  if (!adsLoaded || !consented("_ShowInterstitialAd")) return;
  start_routine(InterstitialAd());
}

void AdsManager::_ShowSolaceAd() {
  note("_ShowSolaceAd");
  // The second network has its own gate, opened by AdsInitializer, so this ad can be shown even
  // when adsLoaded is false.
  if (!adsInitializer->canShowSolaceAds || !consented("_ShowSolaceAd")) return;
  start_routine(SolaceAd());
}

// Goes straight to the unit, without the panel or the wait that the interstitials have.
void AdsManager::_ShowRewardedAd() {
  note("_ShowRewardedAd");
  if (!adsLoaded || !consented("_ShowRewardedAd")) return;
  admobRewarded->ShowRewardedVideo();
}

// A panel without a text child is left unchanged.
void AdsManager::set_panel_text(const char* text) {
  if (eng::Text* t = adLoadingBG->get_component_in_children<eng::Text>()) t->set_text(text);
}

eng::Routine AdsManager::InterstitialAd() {
  // The panel is raised only when there is an ad to show. Otherwise the routine goes directly to
  // ShowInterstitial(), which can then request one, and the player sees no two-second delay.
  if (admobInterstitial->has_showable_ad()) {
    adLoadingBG->set_active(true);
    set_panel_text(kLoadingText);
    // Counted before the wait so that on_destroy can see it. A number and not a flag, because two
    // calls within two seconds overlap: the count goes to 2, then back to 1 and 0 as each wait
    // ends.
    ++interstitials_waiting_;
    co_await eng::wait_real_seconds(kPanelSeconds);
    --interstitials_waiting_;
    set_panel_text(kWaitText);
  }
  admobInterstitial->ShowInterstitial();
}

// Unlike InterstitialAd(), this raises the panel without first asking whether an ad is ready.
eng::Routine AdsManager::SolaceAd() {
  adLoadingBG->set_active(true);
  set_panel_text(kLoadingText);
  ++solace_waiting_;
  co_await eng::wait_real_seconds(kPanelSeconds);
  --solace_waiting_;
  set_panel_text(kWaitText);
  solaceInterstitial->ShowAd();
}

void AdsManager::on_destroy() {
  // A caller that switched scenes at once ("Restart") would otherwise lose the ad it asked for
  // with its panel: it comes up now, over the next scene.
  if (interstitials_waiting_ > 0)
    if (AdmobInterstitial* unit = admobInterstitial.get()) unit->ShowInterstitial();
  // The unit is looked up through its reference because it may already be gone. Several waiting
  // routines still lead to a single show.
  if (solace_waiting_ > 0)
    if (SolaceInterstitial* unit = solaceInterstitial.get()) unit->ShowAd();
  // Clears the waits that were just served, so a second pass through here would show nothing.
  interstitials_waiting_ = solace_waiting_ = 0;
}

}  // namespace game
