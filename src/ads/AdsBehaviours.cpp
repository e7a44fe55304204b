#include "ads/AdsBehaviours.h"

#include "ads/AdsManager.h"
#include "platform/core/Registry.h"
#include "platform/core/TypeBuilder.h"

namespace game {

void register_ads_behaviours(eng::Registry& registry) {
  registry.add(eng::TypeBuilder<AdsManager>("AdsManager")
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
                   .build());
}

}  // namespace game
