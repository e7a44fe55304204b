/*
 * Loads and shows one interstitial unit, passing itself to the network as the listener of both.
 * The unit identifier is picked once at creation, so loads and shows have to come after that. A
 * load passes the consent check first; without consent it is only remembered, and load_if_waiting
 * repeats it later.
 */
#include "ads/SolaceInterstitial.h"

#include "ads/AdsManager.h"
#include "platform/adnet/AdNetworks.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/TypeBuilder.h"
#include "platform/device/Device.h"

namespace game {

eng::TypeInfo SolaceInterstitial::describe() {
  return eng::TypeBuilder<SolaceInterstitial>("SolaceInterstitial")
      .property("_androidAdUnitId", [](const SolaceInterstitial& u) { return u._androidAdUnitId; })
      .property("_iOsAdUnitId", [](const SolaceInterstitial& u) { return u._iOsAdUnitId; })
      .property("_adUnitId", [](const SolaceInterstitial& u) { return u._adUnitId; })
      .method("LoadAd", &SolaceInterstitial::LoadAd)
      .method("ShowAd", &SolaceInterstitial::ShowAd)
      .build();
}

void SolaceInterstitial::on_create() {
  // Any platform other than iOS gets the Android identifier.
  _adUnitId = program().device().platform() == eng::Platform::IOS ? _iOsAdUnitId : _androidAdUnitId;
}

void SolaceInterstitial::on_destroy() {
  eng::UnitAdNetwork& net = eng::unit_ads(program());
  // LoadAd and ShowAd hand the network a raw pointer to this object, so both roles are withdrawn
  // before it dies. The casts name the role, since one object holds both.
  net.forget(static_cast<eng::UnitAdLoadListener*>(this));
  net.forget(static_cast<eng::UnitAdShowListener*>(this));
}

void SolaceInterstitial::LoadAd() {
  if (!AdsManager::consented("SolaceInterstitial.LoadAd")) {
    load_waiting_ = true;
    return;
  }
  load_waiting_ = false;
  program().log().info("Loading Ad: " + _adUnitId);
  eng::unit_ads(program()).load(_adUnitId, this);
}

void SolaceInterstitial::load_if_waiting() {
  if (load_waiting_) LoadAd();
}

void SolaceInterstitial::ShowAd() {
  program().log().info("Showing Ad: " + _adUnitId);
  eng::unit_ads(program()).show(_adUnitId, this);
}

void SolaceInterstitial::on_unit_loaded(const std::string&) {}

void SolaceInterstitial::on_unit_failed_to_load(const std::string& unit_id, const eng::AdError& error) {
  program().log().info("Error loading Ad Unit: " + unit_id + " - " + error.code + " - " + error.message);
  // The retry goes through LoadAd, so consent is checked again.
  LoadAd();
}

void SolaceInterstitial::on_show_failed(const std::string& unit_id, const eng::AdError& error) {
  program().log().info("Error showing Ad Unit " + unit_id + ": " + error.code + " - " + error.message);
  LoadAd();
}

}  // namespace game
