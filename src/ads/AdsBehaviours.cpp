#include "ads/AdsBehaviours.h"

#include "ads/AdsManager.h"
#include "platform/core/Registry.h"

namespace game {

void register_ads_behaviours(eng::Registry& registry) {
  registry.add(AdsManager::describe());
}

}  // namespace game
