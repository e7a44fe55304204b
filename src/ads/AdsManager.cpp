#include "ads/AdsManager.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

namespace game {

namespace {
struct AdsStatics {
  eng::Ref<AdsManager> instance;
};
}  // namespace

eng::Ref<AdsManager>& AdsManager::instance() { return eng::program().state<AdsStatics>().instance; }

AdsManager* AdsManager::facade(std::string_view operation) {
  if (AdsManager* live = instance().get()) return live;
  eng::program().log().error("AdsManager: no live ad manager in this scene; " + std::string(operation) + " skipped");
  return nullptr;
}

void AdsManager::on_create() { instance() = this; }

void AdsManager::note(std::string_view operation) { program().log().info("AdsManager." + std::string(operation)); }

void AdsManager::_ShowBannerAd() { note("_ShowBannerAd"); }
void AdsManager::_DestroyBannerAd() { note("_DestroyBannerAd"); }
void AdsManager::_ShowCustomBanner() { note("_ShowCustomBanner"); }
void AdsManager::_DestroyCustomBannerAd() { note("_DestroyCustomBannerAd"); }
void AdsManager::_ShowInterstitialAd() { note("_ShowInterstitialAd"); }
void AdsManager::_ShowSolaceAd() { note("_ShowSolaceAd"); }
void AdsManager::_ShowRewardedAd() { note("_ShowRewardedAd"); }

void AdsManager::_ResetBannerPosition(BannerPosition position) {
  const int n = static_cast<int>(position);
  // A number outside the six positions (a mistyped binding argument) changes nothing.
  if (n < 0 || n > 5) {
    program().log().error("AdsManager._ResetBannerPosition: " + std::to_string(n) + " is not a banner position (0 to 5)");
    return;
  }
  note("_ResetBannerPosition(" + std::to_string(n) + ")");
}

eng::TypeInfo AdsManager::describe() {
  return eng::TypeBuilder<AdsManager>("AdsManager")
      .shown("instance", [] { return AdsManager::instance(); })
      .field("adsLoaded", &AdsManager::adsLoaded)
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
      .build();
}

}  // namespace game
