/*
 * Adds the descriptions of nine ad behaviours to the registry it is given, one describe() call for
 * each; a new behaviour in this group needs its own line here, since nothing in the function
 * discovers types by itself.
 */
#include "ads/AdsBehaviours.h"

#include "ads/AdmobBanner.h"
#include "ads/AdmobBannerCustom.h"
#include "ads/AdmobInterstitial.h"
#include "ads/AdmobRewarded.h"
#include "ads/AdsInitializer.h"
#include "ads/AdsManager.h"
#include "ads/SolaceInterstitial.h"
#include "ads/adLoadingCanvas.h"
#include "ads/test.h"
#include "platform/core/Registry.h"
#include "platform/core/TypeInfo.h"

namespace game {

void register_ads_behaviours(eng::Registry& registry) {
  registry.add(AdmobBanner::describe());
  registry.add(AdmobBannerCustom::describe());
  registry.add(AdmobInterstitial::describe());
  registry.add(AdmobRewarded::describe());
  registry.add(AdsInitializer::describe());
  registry.add(SolaceInterstitial::describe());
  registry.add(AdsManager::describe());
  registry.add(adLoadingCanvas::describe());
  registry.add(test::describe());
}

}  // namespace game
