#pragma once
// The one facade through which every screen asks for ads. It sits on one object with the ad units of
// both networks (AdmobBanner, AdmobBannerCustom, AdmobInterstitial, AdmobRewarded, AdsInitializer,
// SolaceInterstitial), pushes the designer's identifiers and test mode into them when created,
// initialises the first network and runs the watcher check when it starts, and puts the loading
// panel in front of every full-screen ad (on real time, so also during pause).
//
// Consent first: before the player has accepted the privacy terms ("Accept" is 1) the facade makes
// no load or show request of any kind and says so in one information line per declined call.
// Every operation leaves one trace line ("AdsManager._ShowBannerAd"), so each ad point of the game
// can be followed in the log; the sandbox network's lines show what was then requested.
#include <string>
#include <string_view>

#include "ads/BannerPosition.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "services/ANRHandler.h"

namespace eng {
class SceneObject;
struct TypeInfo;
}  // namespace eng

namespace game {

class AdmobBanner;
class AdmobBannerCustom;
class AdmobInterstitial;
class AdmobRewarded;
class AdsInitializer;
class SolaceInterstitial;

class AdsManager : public eng::Behaviour {
 public:
  enum class AdsType { TestAds = 0, LiveAds = 1 };
  static constexpr const char* kLoadingText = "Ad is loading. Please Wait...";
  static constexpr const char* kWaitText = "Please Wait...";
  static constexpr double kPanelSeconds = 2.0;

  [[nodiscard]] static eng::TypeInfo describe();

  // The live facade: every creation overwrites it. Read it at the moment of the call.
  [[nodiscard]] static eng::Ref<AdsManager>& instance();
  // The live facade, or null with one error line naming the operation that was asked for (a scene
  // without a facade is a scene data fault; the caller goes on without the ad).
  [[nodiscard]] static AdsManager* facade(std::string_view operation);
  // Whether ads may be requested now; if not, one information line naming what was declined.
  // The first call that finds consent also runs the loads that waited for it.
  [[nodiscard]] static bool consented(std::string_view what);

  ANRHandler handler;
  bool adsLoaded = true;
  AdsType adsType = AdsType::TestAds;
  BannerPosition bannerPosition = BannerPosition::TopCenter;
  eng::Ref<AdmobInterstitial> admobInterstitial;
  eng::Ref<AdmobBanner> admobBanner;
  eng::Ref<AdmobBannerCustom> admobBannerCustom;
  eng::Ref<AdmobRewarded> admobRewarded;
  eng::Ref<AdsInitializer> adsInitializer;
  eng::Ref<SolaceInterstitial> solaceInterstitial;
  std::string SolaceAdsID;
  std::string InterstitialID_LF, InterstitialID_MF, InterstitialID_HF;
  std::string BannerID_LF, BannerID_MF, BannerID_HF;
  std::string CustomBannerID_LF, CustomBannerID_MF, CustomBannerID_HF;
  std::string RewardedID_LF, RewardedID_MF, RewardedID_HF;
  eng::Ref<eng::SceneObject> adLoadingBG;

  void on_create() override;
  void on_start() override;
  void on_destroy() override;

  void _ShowBannerAd();
  void _DestroyBannerAd();
  // The medium rectangle is kept off the loading screen: these take the calls and do nothing more.
  void _ShowCustomBanner() { note("_ShowCustomBanner"); }
  void _DestroyCustomBannerAd() { note("_DestroyCustomBannerAd"); }
  void _ShowInterstitialAd();
  void _ShowSolaceAd();
  void _ShowRewardedAd();
  void _ResetBannerPosition(BannerPosition position);
  void SetBannerPosition();

 private:
  eng::Routine InterstitialAd();
  eng::Routine SolaceAd();
  void set_panel_text(const char* text);
  void mark_position(BannerPosition position);
  void note(std::string_view operation);

  int interstitials_waiting_ = 0;  // routines in their panel wait
  int solace_waiting_ = 0;
};

}  // namespace game
