/*
 * Hands one registry to the register call of each game area in turn, so the engine side needs a
 * single entry point. A new area's types get in through this function only once its own call
 * stands in the list.
 */
#include "game/GameBehaviours.h"

#include "ads/AdsBehaviours.h"
#include "audio/AudioGameBehaviours.h"
#include "cutscenes/CutSceneBehaviours.h"
#include "flow/FlowBehaviours.h"
#include "level/LevelBehaviours.h"
#include "level/TriggerZoneBehaviours.h"
#include "platform/core/Registry.h"
#include "rewards/RewardsBehaviours.h"
#include "services/ServicesBehaviours.h"

namespace game {

void register_game_behaviours(eng::Registry& registry) {
  // Each game area adds its register call here as it arrives.
  register_flow_behaviours(registry);
  register_ads_behaviours(registry);
  register_rewards_behaviours(registry);
  register_game_audio_behaviours(registry);
  register_cutscene_behaviours(registry);
  register_level_behaviours(registry);
  register_trigger_zone_behaviours(registry);
  register_services_behaviours(registry);
}

}  // namespace game
