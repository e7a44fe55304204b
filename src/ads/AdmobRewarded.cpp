/*
 * Fills in the hooks that FullScreenUnit leaves open, so the base can run requests, failures and
 * shows for rewarded videos without knowing the fields. The accessors hand out references into
 * this object, which lets the base replace an ad or change a flag in place. The network's reward
 * comes back through earned, whose only effect is a log line.
 */
#include "ads/AdmobRewarded.h"

#include <charconv>
#include <string>
#include <system_error>

#include "platform/adnet/AdNetworks.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/TypeBuilder.h"

namespace game {

eng::TypeInfo AdmobRewarded::describe() {
  return eng::TypeBuilder<AdmobRewarded>("AdmobRewarded")
      .property("adisLoaded_hf", [](const AdmobRewarded& u) { return u.adisLoaded_hf; })
      .property("adisLoaded_mf", [](const AdmobRewarded& u) { return u.adisLoaded_mf; })
      .property("adisLoaded_lf", [](const AdmobRewarded& u) { return u.adisLoaded_lf; })
      .property("rewardedId_lf", [](const AdmobRewarded& u) { return u.rewardedId_lf; })
      .property("rewardedId_mf", [](const AdmobRewarded& u) { return u.rewardedId_mf; })
      .property("rewardedId_hf", [](const AdmobRewarded& u) { return u.rewardedId_hf; })
      .property("TestAds", [](const AdmobRewarded& u) { return u.TestAds; })
      .method("ShowRewardedVideo", &AdmobRewarded::ShowRewardedVideo)
      .method("RequestRewardedVideoAd_hf", &AdmobRewarded::RequestRewardedVideoAd_hf)
      .method("RequestRewardedVideoAd_mf", &AdmobRewarded::RequestRewardedVideoAd_mf)
      .method("RequestRewardedVideoAd_lf", &AdmobRewarded::RequestRewardedVideoAd_lf)
      .build();
}

std::string& AdmobRewarded::unit_id(AdTier t) {
  // Any value that is neither High nor Medium falls through to the low tier, here and in the two
  // accessors below.
  return t == AdTier::High ? rewardedId_hf : t == AdTier::Medium ? rewardedId_mf : rewardedId_lf;
}
std::unique_ptr<eng::FullScreenAd>& AdmobRewarded::ad(AdTier t) {
  return t == AdTier::High ? rewardedAd_hf : t == AdTier::Medium ? rewardedAd_mf : rewardedAd_lf;
}
bool& AdmobRewarded::loaded_flag(AdTier t) {
  return t == AdTier::High ? adisLoaded_hf : t == AdTier::Medium ? adisLoaded_mf : adisLoaded_lf;
}

std::unique_ptr<eng::FullScreenAd> AdmobRewarded::make(const std::string& id) {
  return eng::mobile_ads(program()).make_rewarded(id);
}

// The tier is ignored: after a high ad closes, High is requested again, where next_tier would give
// Medium.
void AdmobRewarded::closed(AdTier) { RequestRewardedVideoAd_hf(); }

std::string AdmobRewarded::reward_line(const eng::AdReward& reward) {
  // The decimal number itself, as short as reads back exactly: 10, 2.5, 1234567, never 1.23457e+06.
  char amount[400];
  // The fixed form of a double needs fewer than 330 characters, even for the tiniest values, so
  // the buffer holds it.
  const auto [end, ec] = std::to_chars(amount, amount + sizeof amount, reward.amount, std::chars_format::fixed);
  // to_chars writes no terminator, hence the cut at end; the fallback would show 2.5 as 2.500000.
  const std::string shown = ec == std::errc() ? std::string(amount, end) : std::to_string(reward.amount);
  return "HandleRewardedAdRewarded event received for " + shown + " " + reward.type;
}

void AdmobRewarded::earned(const eng::AdReward& reward) { program().log().info(reward_line(reward)); }

}  // namespace game
