#pragma once
// The one facade through which every screen asks for ads. For now it only takes the calls: each is
// logged ("AdsManager._ShowBannerAd") and nothing is shown. The designer fields are already those
// of the full facade, so scenes keep their data when the ad networks arrive.
#include <string>
#include <string_view>

#include "ads/BannerPosition.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace eng {
class SceneObject;
}

namespace game {

class AdsManager : public eng::Behaviour {
 public:
  static eng::TypeInfo describe();

  enum class AdsType { TestAds = 0, LiveAds = 1 };

  // The live facade: every creation overwrites it. Read it at the moment of the call.
  [[nodiscard]] static eng::Ref<AdsManager>& instance();
  // The live facade, or null with one error line naming the operation that was asked for (a scene
  // without a facade is a scene data fault; the caller goes on without the ad).
  [[nodiscard]] static AdsManager* facade(std::string_view operation);

  bool adsLoaded = true;
  AdsType adsType = AdsType::TestAds;
  BannerPosition bannerPosition = BannerPosition::TopCenter;
  std::string SolaceAdsID;
  std::string InterstitialID_LF, InterstitialID_MF, InterstitialID_HF;
  std::string BannerID_LF, BannerID_MF, BannerID_HF;
  std::string CustomBannerID_LF, CustomBannerID_MF, CustomBannerID_HF;
  std::string RewardedID_LF, RewardedID_MF, RewardedID_HF;
  eng::Ref<eng::SceneObject> adLoadingBG;

  void on_create() override;

  void _ShowBannerAd();
  void _DestroyBannerAd();
  void _ShowCustomBanner();
  void _DestroyCustomBannerAd();
  void _ShowInterstitialAd();
  void _ShowSolaceAd();
  void _ShowRewardedAd();
  void _ResetBannerPosition(BannerPosition position);

 private:
  void note(std::string_view operation);
};

}  // namespace game
