/*
 * Loads a medium rectangle through a tier chain: high first, then the next tier on each failure,
 * with low leading back to high. The view and showing accessors pick the slot of a tier, request()
 * fills it, and DestroyCustomBanner empties it. A new request for a tier replaces whatever view
 * its slot still holds.
 */
#include "ads/AdmobBannerCustom.h"

#include "platform/adnet/AdNetworks.h"
#include "platform/core/Program.h"
#include "platform/core/TypeBuilder.h"

namespace game {

eng::TypeInfo AdmobBannerCustom::describe() {
  return eng::TypeBuilder<AdmobBannerCustom>("AdmobBannerCustom")
      .property("customBannerId_lf", [](const AdmobBannerCustom& b) { return b.customBannerId_lf; })
      .property("customBannerId_mf", [](const AdmobBannerCustom& b) { return b.customBannerId_mf; })
      .property("customBannerId_hf", [](const AdmobBannerCustom& b) { return b.customBannerId_hf; })
      .property("showingBanner_lf", [](const AdmobBannerCustom& b) { return b.showingBanner_lf; })
      .property("showingBanner_mf", [](const AdmobBannerCustom& b) { return b.showingBanner_mf; })
      .property("showingBanner_hf", [](const AdmobBannerCustom& b) { return b.showingBanner_hf; })
      .property("TestAds", [](const AdmobBannerCustom& b) { return b.TestAds; })
      .method("ShowCustomBanner", &AdmobBannerCustom::ShowCustomBanner)
      .method("DestroyCustomBanner", &AdmobBannerCustom::DestroyCustomBanner)
      .method("RequestBanner_hf", &AdmobBannerCustom::RequestBanner_hf)
      .method("RequestBanner_mf", &AdmobBannerCustom::RequestBanner_mf)
      .method("RequestBanner_lf", &AdmobBannerCustom::RequestBanner_lf)
      .build();
}

std::unique_ptr<eng::BannerView>& AdmobBannerCustom::view(AdTier t) {
  return t == AdTier::High ? customBannerView_hf : t == AdTier::Medium ? customBannerView_mf : customBannerView_lf;
}

bool& AdmobBannerCustom::showing(AdTier t) {
  return t == AdTier::High ? showingBanner_hf : t == AdTier::Medium ? showingBanner_mf : showingBanner_lf;
}

// The flags stay set here, so the test on the view is what tells a live banner from one already
// destroyed.
void AdmobBannerCustom::DestroyCustomBanner() {
  // The view goes with its destroy, so a second destroy of the same tier is a no-op.
  for (AdTier t : kShowOrder)
    if (showing(t) && view(t)) {
      view(t)->destroy();
      view(t).reset();
    }
}

void AdmobBannerCustom::request(AdTier t) {
  // In test mode all three tiers share the one sample unit, and the tier then decides only which
  // slot is filled.
  const std::string id = TestAds ? std::string(kSampleUnitId)
                         : t == AdTier::High ? customBannerId_hf : t == AdTier::Medium ? customBannerId_mf
                                                                                        : customBannerId_lf;
  auto v = eng::mobile_ads(program()).make_banner(id, eng::AdSize::medium_rectangle(), eng::AdPosition::TopLeft);
  // Moving the unique_ptr into its slot does not move the view itself, so this pointer stays valid
  // for the callback, which is held by the very view it shows.
  eng::BannerView* raw = v.get();
  v->on_loaded = [raw] { raw->show(); };
  v->on_failed = [this, t](const eng::AdError&) { request(next_tier(t)); };
  view(t) = std::move(v);
  view(t)->load(eng::AdRequest{});
  // Records that the tier was requested, not that its load succeeded.
  showing(t) = true;
}

}  // namespace game
