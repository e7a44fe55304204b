#include "rewards/RewardsBehaviours.h"

#include "platform/core/Registry.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/Vel_CustomRewardMethods.h"
#include "rewards/Vel_DailyRewardButton.h"
#include "rewards/Vel_DailyRewards.h"

namespace eng {

// "YYYY-MM-DD HH:MM:SS": how scenarios and dumps show the calendar's next due time.
template <>
struct FieldCodec<LocalDateTime> {
  static constexpr const char* name = "date-time";
  static std::string read(LocalDateTime& out, const nlohmann::json& j, FieldContext&) {
    if (!j.is_string()) return "expected a date-time \"YYYY-MM-DD HH:MM:SS\"";
    std::string why;
    auto t = LocalDateTime::parse(j.get<std::string>(), &why);
    if (!t) return "expected a date-time \"YYYY-MM-DD HH:MM:SS\": " + why;
    out = *t;
    return {};
  }
  static std::string text(const LocalDateTime& v) { return v.to_string(); }
};

}  // namespace eng

namespace game {

void register_rewards_behaviours(eng::Registry& registry) {
  using Calendar = Vel_DailyRewards;
  registry.add(eng::TypeBuilder<Calendar>("Vel_DailyRewards")
                   .field("systemType", &Calendar::systemType)
                   .field("rewardsCanvas", &Calendar::rewardsCanvas)
                   .field("remainingTimeObject", &Calendar::remainingTimeObject)
                   .field("remainingTimeText", &Calendar::remainingTimeText)
                   .field("claimButton", &Calendar::claimButton)
                   .field("iconCashSprite", &Calendar::iconCashSprite)
                   .field("iconDiamondSprite", &Calendar::iconDiamondSprite)
                   .field("iconSpecialSprite", &Calendar::iconSpecialSprite)
                   .field("rewardMethods", &Calendar::rewardMethods)
                   .field("rewardsButton", &Calendar::rewardsButton)
                   .field("Timer", &Calendar::Timer)
                   .field("timecounter", &Calendar::timecounter)
                   .field("nextRewardDelay", &Calendar::nextRewardDelay)
                   .field("checkForRewardDelay", &Calendar::checkForRewardDelay)
                   .field("nextRewardIndex", &Calendar::nextRewardIndex)
                   .field("isRewardReady", &Calendar::isRewardReady)
                   .field("elapsedHours", &Calendar::elapsedHours)
                   .field("NextRewardTime", &Calendar::NextRewardTime)
                   .method("OpenDailyRewards", &Calendar::OpenDailyRewards)
                   .method("CloseDailyRewards", &Calendar::CloseDailyRewards)
                   .method("ClaimReward", &Calendar::ClaimReward)
                   .method("Initialize", &Calendar::Initialize)
                   .method("UpdateRewardUI", &Calendar::UpdateRewardUI)
                   .method("ActivateReward", &Calendar::ActivateReward)
                   .method("DeactivateReward", &Calendar::DeactivateReward)
                   .method("ScheduleTime", &Calendar::ScheduleTime)
                   .build());

  using Day = Vel_DailyRewardButton;
  registry.add(eng::TypeBuilder<Day>("Vel_DailyRewardButton")
                   .field("_reward", &Day::_reward)
                   .field("rewardDay", &Day::rewardDay)
                   .field("rewardValue", &Day::rewardValue)
                   .field("rewardIcon", &Day::rewardIcon)
                   .field("rewardText", &Day::rewardText)
                   .field("dayText", &Day::dayText)
                   .method("UpdateButtonUI", &Day::UpdateButtonUI)
                   .method("CollectReward", &Day::CollectReward)
                   .build());

  using Grants = Vel_CustomRewardMethods;
  registry.add(eng::TypeBuilder<Grants>("Vel_CustomRewardMethods")
                   .field("cashRewardID", &Grants::cashRewardID)
                   .field("diamondRewardID", &Grants::diamondRewardID)
                   .field("specialRewardID", &Grants::specialRewardID)
                   .method("GiveCashReward", &Grants::GiveCashReward)
                   .method("GiveDiamondReward", &Grants::GiveDiamondReward)
                   .method("GiveSpecialReward", &Grants::GiveSpecialReward)
                   .build());
}

}  // namespace game
