#pragma once
// The first network's rewarded video in three tiers. An earned reward is logged and grants nothing;
// a closed ad starts the chain again at the high tier.
#include <memory>
#include <string>

#include "ads/FullScreenUnit.h"

namespace eng {
struct TypeInfo;
}

namespace game {

class AdmobRewarded : public FullScreenUnit {
 public:
  static constexpr const char* kSampleUnitId = "ca-app-pub-3940256099942544/5224354917";
  [[nodiscard]] static eng::TypeInfo describe();

  std::unique_ptr<eng::FullScreenAd> rewardedAd_lf, rewardedAd_mf, rewardedAd_hf;
  bool adisLoaded_hf = false, adisLoaded_mf = false, adisLoaded_lf = false;
  std::string rewardedId_lf, rewardedId_mf, rewardedId_hf;

  void ShowRewardedVideo() { show_or_request(); }
  void RequestRewardedVideoAd_hf() { request(AdTier::High); }
  void RequestRewardedVideoAd_mf() { request(AdTier::Medium); }
  void RequestRewardedVideoAd_lf() { request(AdTier::Low); }

  // "HandleRewardedAdRewarded event received for 10 coins"
  [[nodiscard]] static std::string reward_line(const eng::AdReward& reward);

 protected:
  std::string& unit_id(AdTier t) override;
  std::unique_ptr<eng::FullScreenAd>& ad(AdTier t) override;
  bool& loaded_flag(AdTier t) override;
  const char* sample_unit_id() const override { return kSampleUnitId; }
  std::unique_ptr<eng::FullScreenAd> make(const std::string& unit_id) override;
  void closed(AdTier t) override;
  void earned(const eng::AdReward& reward) override;
};

}  // namespace game
