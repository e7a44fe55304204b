/*
 * Adds to the given registry the type descriptions that the calendar, its day buttons, its grants
 * and its ticks each build in describe().
 */
#include "rewards/RewardsBehaviours.h"

#include "platform/core/Registry.h"
#include "rewards/RewardDayTicks.h"
#include "rewards/Vel_CustomRewardMethods.h"
#include "rewards/Vel_DailyRewardButton.h"
#include "rewards/Vel_DailyRewards.h"

namespace game {

void register_rewards_behaviours(eng::Registry& registry) {
  registry.add(Vel_DailyRewards::describe());
  registry.add(Vel_DailyRewardButton::describe());
  registry.add(Vel_CustomRewardMethods::describe());
  registry.add(RewardDayTicks::describe());
}

}  // namespace game
