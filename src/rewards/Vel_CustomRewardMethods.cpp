/*
 * Adds the current day's rewardValue to a balance in the store. The cash and diamond grants differ
 * only in the key they pass to add_to, which finds the amount through the calendar instance:
 * nextRewardIndex picks the button, and the day component sits on that button's object. A grant
 * must therefore run before the calendar moves nextRewardIndex on, or the following day's amount
 * would be paid.
 */
#include "rewards/Vel_CustomRewardMethods.h"

#include <cstdint>
#include <limits>

#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "rewards/Vel_DailyRewardButton.h"
#include "rewards/Vel_DailyRewards.h"

namespace game {

void Vel_CustomRewardMethods::GiveCashReward() { add_to(cashRewardID, "cashRewardID"); }

void Vel_CustomRewardMethods::GiveDiamondReward() { add_to(diamondRewardID, "diamondRewardID"); }

void Vel_CustomRewardMethods::add_to(const std::string& key, const char* field) {
  const Vel_DailyRewards& calendar = *Vel_DailyRewards::instance();
  // Relies on nextRewardIndex lying inside rewardsButton; ClaimReward checks that before it
  // grants.
  const eng::Button& button = *calendar.rewardsButton[calendar.nextRewardIndex];
  const auto* day = button.game_object().get_component<Vel_DailyRewardButton>();
  if (day == nullptr) {
    program().log().error("Vel_CustomRewardMethods: day button \"" + button.game_object().path() +
                          "\" has no Vel_DailyRewardButton; nothing granted");
    return;
  }
  // The field name is passed along only for this message, to tell the designer which key to fill
  // in.
  if (key.empty()) {
    program().log().error("Vel_CustomRewardMethods on \"" + game_object().path() + "\": " + field +
                          " is empty; " + std::to_string(day->rewardValue) + " not granted");
    return;
  }
  eng::Store& store = program().store();
  // A balance saturates rather than wrapping into a negative one.
  const std::int64_t sum = std::int64_t{store.get_int(key)} + day->rewardValue;
  // The sum is taken in 64 bits so that it cannot overflow before the clamp: 2147483600 + 100 is
  // stored as 2147483647.
  const std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  const std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  store.set_int(key, static_cast<std::int32_t>(sum < lo ? lo : (sum > hi ? hi : sum)));
}

eng::TypeInfo Vel_CustomRewardMethods::describe() {
  return eng::TypeBuilder<Vel_CustomRewardMethods>("Vel_CustomRewardMethods")
      .field("cashRewardID", &Vel_CustomRewardMethods::cashRewardID)
      .field("diamondRewardID", &Vel_CustomRewardMethods::diamondRewardID)
      .field("specialRewardID", &Vel_CustomRewardMethods::specialRewardID)
      .method("GiveCashReward", &Vel_CustomRewardMethods::GiveCashReward)
      .method("GiveDiamondReward", &Vel_CustomRewardMethods::GiveDiamondReward)
      .method("GiveSpecialReward", &Vel_CustomRewardMethods::GiveSpecialReward)
      .build();
}

}  // namespace game
