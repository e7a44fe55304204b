/*
 * Shows the first nextRewardIndex ticks and hides the rest, reading the calendar on the same
 * object.
 */
#include "rewards/RewardDayTicks.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "rewards/Vel_DailyRewards.h"

namespace game {

void RewardDayTicks::on_update() {
  const auto* calendar = game_object().get_component<Vel_DailyRewards>();
  // Without a calendar no day counts as claimed, so the ticks go off.
  const int next = calendar != nullptr ? calendar->nextRewardIndex : 0;
  for (int i = 0; i < Ticks.count(); ++i) {
    eng::SceneObject& tick = *Ticks[i];
    if (tick.active_self() != (i < next)) tick.set_active(i < next);
  }
}

eng::TypeInfo RewardDayTicks::describe() {
  return eng::TypeBuilder<RewardDayTicks>("RewardDayTicks").field("Ticks", &RewardDayTicks::Ticks).build();
}

}  // namespace game
