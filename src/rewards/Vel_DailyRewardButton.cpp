/*
 * Writes a day's label, amount line and icon from its designer values, at start and whenever
 * UpdateButtonUI is called. The texts come from the day itself, but the icon comes from the
 * current calendar, so Vel_DailyRewards::instance() must be set by then.
 */
#include "rewards/Vel_DailyRewardButton.h"

#include <string>

#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/Vel_DailyRewards.h"

namespace game {

void Vel_DailyRewardButton::UpdateButtonUI() {
  const int day = static_cast<int>(rewardDay);
  // The stored day counts from zero: Day1 (0) reads "Day 1" and Day7 (6) reads "Day 7". A value
  // outside that range leaves the designed text.
  if (day >= 0 && day <= 6) dayText->set_text("Day " + std::to_string(day + 1));

  // Stays null when the stored number matches no enumerator, which the check after the switch
  // relies on.
  const char* label = nullptr;
  switch (_reward) {
    case _Reward::Cash: label = "Cash: "; break;
    case _Reward::Diamond: label = "Diamond: "; break;
    case _Reward::Special: label = "Special: "; break;
  }
  if (label == nullptr) return;  // a kind from newer data: leave the widgets as designed
  rewardText->set_text(label + std::to_string(rewardValue));
  const Vel_DailyRewards& calendar = *Vel_DailyRewards::instance();
  switch (_reward) {
    case _Reward::Cash: rewardIcon->sprite = calendar.iconCashSprite; break;
    case _Reward::Diamond: rewardIcon->sprite = calendar.iconDiamondSprite; break;
    case _Reward::Special: rewardIcon->sprite = calendar.iconSpecialSprite; break;
  }
}

eng::TypeInfo Vel_DailyRewardButton::describe() {
  return eng::TypeBuilder<Vel_DailyRewardButton>("Vel_DailyRewardButton")
      .field("_reward", &Vel_DailyRewardButton::_reward)
      .field("rewardDay", &Vel_DailyRewardButton::rewardDay)
      .field("rewardValue", &Vel_DailyRewardButton::rewardValue)
      .field("rewardIcon", &Vel_DailyRewardButton::rewardIcon)
      .field("rewardText", &Vel_DailyRewardButton::rewardText)
      .field("dayText", &Vel_DailyRewardButton::dayText)
      .method("UpdateButtonUI", &Vel_DailyRewardButton::UpdateButtonUI)
      .method("CollectReward", &Vel_DailyRewardButton::CollectReward)
      .build();
}

}  // namespace game
