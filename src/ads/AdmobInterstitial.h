#pragma once
// The first network's interstitial in three tiers. A closed ad is destroyed and the chain starts
// again at the high tier, whichever tier was shown.
#include <memory>
#include <string>

#include "ads/FullScreenUnit.h"

namespace eng {
struct TypeInfo;
}

namespace game {

class AdmobInterstitial : public FullScreenUnit {
 public:
  static constexpr const char* kSampleUnitId = "ca-app-pub-3940256099942544/1033173712";
  [[nodiscard]] static eng::TypeInfo describe();

  std::string interstitialId_lf, interstitialId_mf, interstitialId_hf;
  std::unique_ptr<eng::FullScreenAd> interstitial_lf, interstitial_mf, interstitial_hf;
  bool adisLoaded_lf = false, adisLoaded_mf = false, adisLoaded_hf = false;

  void ShowInterstitial() { show_or_request(); }
  void RequestInterstitial_hf() { request(AdTier::High); }
  void RequestInterstitial_mf() { request(AdTier::Medium); }
  void RequestInterstitial_lf() { request(AdTier::Low); }

 protected:
  std::string& unit_id(AdTier t) override;
  std::unique_ptr<eng::FullScreenAd>& ad(AdTier t) override;
  bool& loaded_flag(AdTier t) override;
  const char* sample_unit_id() const override { return kSampleUnitId; }
  std::unique_ptr<eng::FullScreenAd> make(const std::string& unit_id) override;
  void closed(AdTier t) override;
};

}  // namespace game
