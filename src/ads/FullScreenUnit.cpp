/*
 * Drives the load and show cycle through ad callbacks, on storage the subclass supplies per tier.
 */
#include "ads/FullScreenUnit.h"

namespace game {

bool FullScreenUnit::has_showable_ad() {
  for (AdTier t : kShowOrder)
    if (loaded_flag(t) && ad(t) && ad(t)->is_loaded()) return true;
  return false;
}

void FullScreenUnit::request(AdTier t) {
  loaded_flag(t) = false;
  const std::string id = TestAds ? std::string(sample_unit_id()) : unit_id(t);
  std::unique_ptr<eng::FullScreenAd> a = make(id);
  a->on_loaded = [this, t] { loaded_flag(t) = true; };
  a->on_failed = [this, t](const eng::AdError&) { request(next_tier(t)); };
  a->on_earned_reward = [this](const eng::AdReward& r) { earned(r); };
  a->on_closed = [this, t] { closed(t); };
  // Stored after its callbacks are set and before the load starts, so a callback that comes during
  // the load finds this ad in its slot.
  ad(t) = std::move(a);
  ad(t)->load(eng::AdRequest{});
}

void FullScreenUnit::show_or_request() {
  for (AdTier t : kShowOrder)
    if (loaded_flag(t) && ad(t) && ad(t)->is_loaded()) {
      ad(t)->show();
      return;
    }
  request(AdTier::High);
}

}  // namespace game
