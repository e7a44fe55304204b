#pragma once
// Initialises the second ad network once, when it first starts (after the ad manager has written
// the game identifiers and test mode), and has the interstitial loaded when that succeeds.
#include <string>

#include "ads/SolaceInterstitial.h"
#include "platform/adnet/UnitAdNetwork.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace eng {
struct TypeInfo;
}

namespace game {

class AdsInitializer : public eng::Behaviour, public eng::UnitAdInitListener {
 public:
  [[nodiscard]] static eng::TypeInfo describe();

  std::string _androidGameId;
  std::string _iOSGameId;
  bool _testMode = false;
  bool canShowSolaceAds = false;
  std::string _gameId;
  eng::Ref<SolaceInterstitial> solaceInterstitial;

  void on_start() override;
  void on_destroy() override;

  void InitializeAds();

  void on_initialization_complete() override;
  void on_initialization_failed(const eng::AdError& error) override;
};

}  // namespace game
