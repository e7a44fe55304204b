#pragma once
// The second network's one interstitial unit. Loads once after the network is initialised, and again
// only after a failed load or a failed show; logs every step. A load asked for before the player
// has accepted the privacy terms waits until the facade sees the acceptance.
#include <string>

#include "platform/adnet/UnitAdNetwork.h"
#include "platform/core/Behaviour.h"

namespace eng {
struct TypeInfo;
}

namespace game {

class SolaceInterstitial : public eng::Behaviour, public eng::UnitAdLoadListener, public eng::UnitAdShowListener {
 public:
  [[nodiscard]] static eng::TypeInfo describe();

  std::string _androidAdUnitId = "Interstitial_Android";
  std::string _iOsAdUnitId = "Interstitial_iOS";
  std::string _adUnitId;

  void on_create() override;
  void on_destroy() override;

  void LoadAd();
  void ShowAd();
  // The load that waited for the privacy acceptance, if any.
  void load_if_waiting();

  void on_unit_loaded(const std::string& unit_id) override;
  void on_unit_failed_to_load(const std::string& unit_id, const eng::AdError& error) override;
  void on_show_failed(const std::string& unit_id, const eng::AdError& error) override;
  void on_show_started(const std::string&) override {}
  void on_show_clicked(const std::string&) override {}
  void on_show_completed(const std::string&, const std::string&) override {}

 private:
  bool load_waiting_ = false;
};

}  // namespace game
