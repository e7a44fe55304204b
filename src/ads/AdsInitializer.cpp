/*
 * Starts the second ad network and listens for the outcome. Success opens the canShowSolaceAds
 * gate that the ad manager checks before a show, and has the interstitial loaded; failure closes
 * the gate and logs the reason.
 */
#include "ads/AdsInitializer.h"

#include "platform/adnet/AdNetworks.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/device/Device.h"

namespace game {

eng::TypeInfo AdsInitializer::describe() {
  return eng::TypeBuilder<AdsInitializer>("AdsInitializer")
      .property("_androidGameId", [](const AdsInitializer& u) { return u._androidGameId; })
      .property("_iOSGameId", [](const AdsInitializer& u) { return u._iOSGameId; })
      .property("_testMode", [](const AdsInitializer& u) { return u._testMode; })
      .property("canShowSolaceAds", [](const AdsInitializer& u) { return u.canShowSolaceAds; })
      .property("_gameId", [](const AdsInitializer& u) { return u._gameId; })
      .method("InitializeAds", &AdsInitializer::InitializeAds)
      .build();
}

// The interstitial is looked up first because the completion handler uses it, and it must be there
// even if initialisation reports back at once.
void AdsInitializer::on_start() {
  solaceInterstitial = game_object().get_component<SolaceInterstitial>();
  InitializeAds();
}

// Withdraws this object as listener before it goes away. The cast selects the listener base, the
// same pointer that initialize() received.
void AdsInitializer::on_destroy() { eng::unit_ads(program()).forget(static_cast<eng::UnitAdInitListener*>(this)); }

void AdsInitializer::InitializeAds() {
  // Every platform but iOS takes the Android id. With live ads the ad manager writes one id into
  // both fields, so the choice matters for the test ids.
  _gameId = program().device().platform() == eng::Platform::IOS ? _iOSGameId : _androidGameId;
  eng::unit_ads(program()).initialize(_gameId, _testMode, this);
}

void AdsInitializer::on_initialization_complete() {
  program().log().info("Solace Ads initialization complete.");
  canShowSolaceAds = true;
  solaceInterstitial->LoadAd();
}

void AdsInitializer::on_initialization_failed(const eng::AdError& error) {
  program().log().info("Solace Ads Initialization Failed: " + error.code + " - " + error.message);
  canShowSolaceAds = false;
}

}  // namespace game
