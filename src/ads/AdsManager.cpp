#include "ads/AdsManager.h"

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"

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

}  // namespace game
