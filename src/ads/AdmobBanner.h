#pragma once
// The first network's standard banner (320x50) in three tiers. A request places the new view at the
// first position flag set in the order TopCenter, BottomCenter, TopLeft, TopRight, BottomLeft,
// BottomRight; the flags only accumulate (the ad manager sets them).
#include <memory>
#include <string>

#include "ads/AdTier.h"
#include "platform/adnet/MobileAdNetwork.h"
#include "platform/core/Behaviour.h"

namespace eng {
struct TypeInfo;
}

namespace game {

class AdmobBanner : public eng::Behaviour {
 public:
  static constexpr const char* kSampleUnitId = "ca-app-pub-3940256099942544/6300978111";
  [[nodiscard]] static eng::TypeInfo describe();

  std::string bannerId_lf, bannerId_mf, bannerId_hf;
  std::unique_ptr<eng::BannerView> bannerView_lf, bannerView_mf, bannerView_hf;
  bool showingBanner_lf = false, showingBanner_mf = false, showingBanner_hf = false;
  bool TestAds = false;
  bool TopCenter = false, TopLeft = false, TopRight = false, BottomCenter = false, BottomRight = false,
       BottomLeft = false;

  void ShowBanner();
  void DestroyBanner();
  void RequestBanner_hf() { request(AdTier::High); }
  void RequestBanner_mf() { request(AdTier::Medium); }
  void RequestBanner_lf() { request(AdTier::Low); }

  void HandleOnAdLoaded_hf() { loaded(AdTier::High); }
  void HandleOnAdLoaded_mf() { loaded(AdTier::Medium); }
  void HandleOnAdLoaded_lf() { loaded(AdTier::Low); }
  void HandleOnAdFailedToLoad_hf() { RequestBanner_mf(); }
  void HandleOnAdFailedToLoad_mf() { RequestBanner_lf(); }
  void HandleOnAdFailedToLoad_lf() { RequestBanner_hf(); }

  // Where the next request goes, by the flags' priority; top centre when none is set.
  [[nodiscard]] eng::AdPosition request_position() const;
  [[nodiscard]] std::unique_ptr<eng::BannerView>& view(AdTier t);
  [[nodiscard]] bool& showing(AdTier t);

 private:
  void request(AdTier t);
  void loaded(AdTier t);
};

}  // namespace game
