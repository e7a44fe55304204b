/*
 * Gives the shared full-screen unit its interstitial parts: where each tier keeps its id, ad and
 * loaded flag, how an ad is built, and what follows a close. Showing and requesting go through the
 * base class's show_or_request() and request(), while the state itself stays in this class.
 */
#include "ads/AdmobInterstitial.h"

#include "platform/adnet/AdNetworks.h"
#include "platform/core/Program.h"
#include "platform/core/TypeBuilder.h"

namespace game {

eng::TypeInfo AdmobInterstitial::describe() {
  return eng::TypeBuilder<AdmobInterstitial>("AdmobInterstitial")
      .property("interstitialId_lf", [](const AdmobInterstitial& u) { return u.interstitialId_lf; })
      .property("interstitialId_mf", [](const AdmobInterstitial& u) { return u.interstitialId_mf; })
      .property("interstitialId_hf", [](const AdmobInterstitial& u) { return u.interstitialId_hf; })
      .property("adisLoaded_lf", [](const AdmobInterstitial& u) { return u.adisLoaded_lf; })
      .property("adisLoaded_mf", [](const AdmobInterstitial& u) { return u.adisLoaded_mf; })
      .property("adisLoaded_hf", [](const AdmobInterstitial& u) { return u.adisLoaded_hf; })
      .property("TestAds", [](const AdmobInterstitial& u) { return u.TestAds; })
      .method("ShowInterstitial", &AdmobInterstitial::ShowInterstitial)
      .method("RequestInterstitial_hf", &AdmobInterstitial::RequestInterstitial_hf)
      .method("RequestInterstitial_mf", &AdmobInterstitial::RequestInterstitial_mf)
      .method("RequestInterstitial_lf", &AdmobInterstitial::RequestInterstitial_lf)
      .build();
}

// This accessor and the next two return references to the members, so a caller can change a tier's
// state in place. Any tier other than High and Medium falls to the low slot.
std::string& AdmobInterstitial::unit_id(AdTier t) {
  return t == AdTier::High ? interstitialId_hf : t == AdTier::Medium ? interstitialId_mf : interstitialId_lf;
}
std::unique_ptr<eng::FullScreenAd>& AdmobInterstitial::ad(AdTier t) {
  return t == AdTier::High ? interstitial_hf : t == AdTier::Medium ? interstitial_mf : interstitial_lf;
}
bool& AdmobInterstitial::loaded_flag(AdTier t) {
  return t == AdTier::High ? adisLoaded_hf : t == AdTier::Medium ? adisLoaded_mf : adisLoaded_lf;
}

std::unique_ptr<eng::FullScreenAd> AdmobInterstitial::make(const std::string& id) {
  return eng::mobile_ads(program()).make_interstitial(id);
}

// The tier matters only for the destroy: after a low ad closes, the low ad is destroyed and the
// high tier is requested. The slot may be empty, hence the test, and it keeps its pointer after
// destroy().
void AdmobInterstitial::closed(AdTier t) {
  if (ad(t)) ad(t)->destroy();
  RequestInterstitial_hf();
}

}  // namespace game
