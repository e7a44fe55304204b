/*
 * Loads a standard banner tier by tier, keeping one view and one flag for each tier. ShowBanner
 * clears the existing views and requests the high tier; request() builds a view, wires its two
 * callbacks and starts the load. A finished load shows the view of its tier, and a failed one
 * requests the next tier, so the chain keeps going round while loads fail.
 */
#include "ads/AdmobBanner.h"

#include "platform/adnet/AdNetworks.h"
#include "platform/core/Program.h"
#include "platform/core/TypeBuilder.h"

namespace game {

eng::TypeInfo AdmobBanner::describe() {
  return eng::TypeBuilder<AdmobBanner>("AdmobBanner")
      .property("bannerId_lf", [](const AdmobBanner& b) { return b.bannerId_lf; })
      .property("bannerId_mf", [](const AdmobBanner& b) { return b.bannerId_mf; })
      .property("bannerId_hf", [](const AdmobBanner& b) { return b.bannerId_hf; })
      .property("showingBanner_lf", [](const AdmobBanner& b) { return b.showingBanner_lf; })
      .property("showingBanner_mf", [](const AdmobBanner& b) { return b.showingBanner_mf; })
      .property("showingBanner_hf", [](const AdmobBanner& b) { return b.showingBanner_hf; })
      .property("TestAds", [](const AdmobBanner& b) { return b.TestAds; })
      .property("TopCenter", [](const AdmobBanner& b) { return b.TopCenter; })
      .property("TopLeft", [](const AdmobBanner& b) { return b.TopLeft; })
      .property("TopRight", [](const AdmobBanner& b) { return b.TopRight; })
      .property("BottomCenter", [](const AdmobBanner& b) { return b.BottomCenter; })
      .property("BottomRight", [](const AdmobBanner& b) { return b.BottomRight; })
      .property("BottomLeft", [](const AdmobBanner& b) { return b.BottomLeft; })
      .method("ShowBanner", &AdmobBanner::ShowBanner)
      .method("DestroyBanner", &AdmobBanner::DestroyBanner)
      .method("RequestBanner_hf", &AdmobBanner::RequestBanner_hf)
      .method("RequestBanner_mf", &AdmobBanner::RequestBanner_mf)
      .method("RequestBanner_lf", &AdmobBanner::RequestBanner_lf)
      .build();
}

std::unique_ptr<eng::BannerView>& AdmobBanner::view(AdTier t) {
  return t == AdTier::High ? bannerView_hf : t == AdTier::Medium ? bannerView_mf : bannerView_lf;
}

bool& AdmobBanner::showing(AdTier t) {
  return t == AdTier::High ? showingBanner_hf : t == AdTier::Medium ? showingBanner_mf : showingBanner_lf;
}

// The first set flag in this order wins: with TopCenter and BottomRight both set, the first test
// already answers Top.
eng::AdPosition AdmobBanner::request_position() const {
  using P = eng::AdPosition;
  if (TopCenter) return P::Top;
  if (BottomCenter) return P::Bottom;
  if (TopLeft) return P::TopLeft;
  if (TopRight) return P::TopRight;
  if (BottomLeft) return P::BottomLeft;
  if (BottomRight) return P::BottomRight;
  return P::Top;
}

void AdmobBanner::ShowBanner() {
  DestroyBanner();
  RequestBanner_hf();
}

// The flag is raised when a view is requested, so a banner that is still loading is destroyed too.
// The flags are cleared after the loop because the loop reads them.
void AdmobBanner::DestroyBanner() {
  for (AdTier t : kShowOrder)
    if (showing(t) && view(t)) {
      view(t)->destroy();
      view(t).reset();
    }
  showingBanner_hf = showingBanner_mf = showingBanner_lf = false;
}

void AdmobBanner::request(AdTier t) {
  const std::string id = TestAds ? std::string(kSampleUnitId)
                          : t == AdTier::High ? bannerId_hf : t == AdTier::Medium ? bannerId_mf : bannerId_lf;
  auto v = eng::mobile_ads(program()).make_banner(id, eng::AdSize::banner(), request_position());
  v->on_loaded = [this, t] { loaded(t); };
  // next_tier() always gives a different tier, so this retry fills another slot and does not
  // replace the view whose callback is running.
  v->on_failed = [this, t](const eng::AdError&) { request(next_tier(t)); };
  // Stored before load() because loaded() finds the view by its tier; a load that finished inside
  // the call would otherwise miss the new view.
  view(t) = std::move(v);
  view(t)->load(eng::AdRequest{});
  showing(t) = true;
}

void AdmobBanner::loaded(AdTier t) {
  if (view(t)) view(t)->show();
}

}  // namespace game
