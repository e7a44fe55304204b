#pragma once
// The first network's medium rectangle (300x250, top left corner) in three tiers.
#include <memory>
#include <string>

#include "ads/AdTier.h"
#include "platform/adnet/MobileAdNetwork.h"
#include "platform/core/Behaviour.h"

namespace eng {
struct TypeInfo;
}

namespace game {

class AdmobBannerCustom : public eng::Behaviour {
 public:
  static constexpr const char* kSampleUnitId = "ca-app-pub-3940256099942544/6300978111";
  [[nodiscard]] static eng::TypeInfo describe();

  std::string customBannerId_lf, customBannerId_mf, customBannerId_hf;
  std::unique_ptr<eng::BannerView> customBannerView_lf, customBannerView_mf, customBannerView_hf;
  bool showingBanner_lf = false, showingBanner_mf = false, showingBanner_hf = false;
  bool TestAds = false;

  void ShowCustomBanner() { RequestBanner_hf(); }
  // Destroys the views; the flags keep saying a view was requested.
  void DestroyCustomBanner();
  void RequestBanner_hf() { request(AdTier::High); }
  void RequestBanner_mf() { request(AdTier::Medium); }
  void RequestBanner_lf() { request(AdTier::Low); }

  [[nodiscard]] std::unique_ptr<eng::BannerView>& view(AdTier t);
  [[nodiscard]] bool& showing(AdTier t);

 private:
  void request(AdTier t);
};

}  // namespace game
