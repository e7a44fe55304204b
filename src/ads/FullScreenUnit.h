#pragma once
// What the interstitial and rewarded units share: per tier an identifier, an ad object and a loaded
// flag; a request clears the flag, makes a fresh ad and loads it; a failure requests the next tier;
// a show takes the first tier flagged loaded, high to low, or else requests high and shows nothing.
//
// A tier whose ad was already shown keeps its flag (the flag clears only when the tier is requested
// again) but is passed over by a show: the network would show nothing for a used ad.
#include <memory>
#include <string>

#include "ads/AdTier.h"
#include "platform/adnet/MobileAdNetwork.h"
#include "platform/core/Behaviour.h"

namespace game {

class FullScreenUnit : public eng::Behaviour {
 public:
  bool TestAds = false;

  // Some tier is flagged loaded and its ad can still be shown.
  [[nodiscard]] bool has_showable_ad();

 protected:
  [[nodiscard]] virtual std::string& unit_id(AdTier t) = 0;
  [[nodiscard]] virtual std::unique_ptr<eng::FullScreenAd>& ad(AdTier t) = 0;
  [[nodiscard]] virtual bool& loaded_flag(AdTier t) = 0;
  [[nodiscard]] virtual const char* sample_unit_id() const = 0;
  [[nodiscard]] virtual std::unique_ptr<eng::FullScreenAd> make(const std::string& unit_id) = 0;
  virtual void closed(AdTier t) = 0;
  virtual void earned(const eng::AdReward&) {}

  void request(AdTier t);
  void show_or_request();
};

}  // namespace game
