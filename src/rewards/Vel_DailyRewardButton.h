#pragma once
// One day of the reward calendar: what it grants and the widgets that show it. The calendar
// (Vel_DailyRewards) decides which day is claimable and colours the widgets.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace game {

class Vel_DailyRewardButton : public eng::Behaviour {
 public:
  static eng::TypeInfo describe();

  enum class _Reward { Cash = 0, Diamond = 1, Special = 2 };
  enum class RewardDay { Day1 = 0, Day2, Day3, Day4, Day5, Day6, Day7 };

  _Reward _reward = _Reward::Cash;
  RewardDay rewardDay = RewardDay::Day1;
  int rewardValue = 0;
  eng::Ref<eng::Image> rewardIcon;
  eng::Ref<eng::Text> rewardText;
  eng::Ref<eng::Text> dayText;

  void on_start() override { UpdateButtonUI(); }

  // Day label, amount line and icon of the reward kind (the icons live on the calendar).
  void UpdateButtonUI();
  // Bound on the day buttons in the scene; claiming goes through the calendar's claim button.
  void CollectReward() {}
};

}  // namespace game
