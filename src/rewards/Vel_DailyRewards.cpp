/*
 * Runs the reward calendar: decides whether a day can be claimed, shows that on the day buttons
 * and records claims in the store. Initialize loads the saved state and starts CheckForRewards,
 * whose check_once compares the saved claim time with the clock and calls ActivateReward or
 * DeactivateReward; both repaint through UpdateRewardUI and show_day. ClaimReward saves the times,
 * grants through rewardMethods and only then moves nextRewardIndex on. Readiness rests on the
 * claim time, the countdown on a separately saved due time.
 */
#include "rewards/Vel_DailyRewards.h"

#include <chrono>

#include "flow/SavedKeys.h"
#include "platform/core/DataReport.h"
#include "platform/core/MissingReference.h"
#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/device/Clock.h"
#include "platform/device/Device.h"
#include "platform/device/Locale.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/Countdown.h"
#include "rewards/Vel_CustomRewardMethods.h"
#include "rewards/Vel_DailyRewardButton.h"

namespace eng {

// "YYYY-MM-DD HH:MM:SS": how scenarios and dumps show the calendar's next due time.
template <>
struct FieldCodec<LocalDateTime> {
  static constexpr const char* name = "date-time";
  // Returns an empty string on success, else the reason; out is written only once the text has
  // parsed.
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

namespace {

// Held in the program's state rather than in a static, so the current calendar belongs to its
// program.
struct RewardsState {
  eng::Ref<Vel_DailyRewards> instance;
};

// The one source of time here: claims, readiness and countdown all read the device clock, so their
// differences are on the same scale.
eng::LocalDateTime now() { return eng::program().device().clock().now(); }

// The start of a log line about this calendar.
std::string about(const Vel_DailyRewards& calendar) {
  return "Vel_DailyRewards on \"" + calendar.game_object().path() + "\": ";
}

// The day component of a calendar button, or a missing reference naming the button.
Vel_DailyRewardButton& day_of(const eng::Table<eng::Ref<eng::Button>>& buttons, int index) {
  eng::Button& button = *buttons[index];
  auto* day = button.game_object().get_component<Vel_DailyRewardButton>();
  if (day == nullptr)
    throw eng::MissingReference("rewardsButton entry " + std::to_string(index) + " (\"" +
                                button.game_object().path() + "\") has no Vel_DailyRewardButton");
  return *day;
}

}  // namespace

eng::Ref<Vel_DailyRewards>& Vel_DailyRewards::instance() {
  return eng::program().state<RewardsState>().instance;
}

// The calendar enabled last becomes the current one, which the grants and day buttons look up.
void Vel_DailyRewards::on_enable() { instance() = this; }

void Vel_DailyRewards::OpenDailyRewards() { rewardsCanvas->set_active(true); }

void Vel_DailyRewards::CloseDailyRewards() { rewardsCanvas->set_active(false); }

void Vel_DailyRewards::Initialize() {
  eng::Store& store = program().store();

  // Cleared first, so a repeated call that finds no readable text does not go on using an older
  // due time.
  hasNextRewardTime_ = false;
  const std::string next = store.get_string(keys::kNextRewardDatetime);
  if (!next.empty()) {
    if (auto t = parse_saved(keys::kNextRewardDatetime, next)) {
      NextRewardTime = *t;
      hasNextRewardTime_ = true;
    }
  }

  // With no day buttons at all the saved index is kept as it is; ClaimReward's own range check
  // then refuses the claim.
  nextRewardIndex = store.get_int(keys::kNextRewardIndex);
  // A pointer past the calendar (fewer days than when it was saved) would make every claim fail
  // half-way and the calendar stick; start again at the first day instead.
  if (!rewardsButton.empty() && (nextRewardIndex < 0 || nextRewardIndex >= rewardsButton.count())) {
    program().log().error(about(*this) + "saved " + std::string(keys::kNextRewardIndex) + " " +
                          std::to_string(nextRewardIndex) + " is outside the " +
                          std::to_string(rewardsButton.count()) +
                          " day buttons; starting again at the first day");
    nextRewardIndex = 0;
  }

  // Nothing claimed yet, so the first day is open at once. The flag is only raised here;
  // check_once judges a saved claim.
  if (store.get_string(keys::kRewardClaimDatetime).empty()) isRewardReady = true;

  // Initialize can be called again by name; without this each call would leave one more check loop
  // running.
  stop_all_routines();
  start_routine(CheckForRewards());
  // Paints the days from the index just loaded, without relying on the first check having run.
  UpdateRewardUI();
}

eng::Routine Vel_DailyRewards::CheckForRewards() {
  for (;;) {
    // Checks before it waits, so a due reward does not have to sit out the first delay. The delay
    // is read anew each round, so a changed value applies from the next wait.
    check_once();
    co_await eng::wait_seconds(checkForRewardDelay);
  }
}

void Vel_DailyRewards::check_once() {
  eng::Store& store = program().store();
  if (store.has_key(keys::kRewardClaimDatetime)) {
    // Unreadable claim text counts as never claimed: the player gets a day rather than a calendar
    // that waits for ever; the next claim writes the time in the current form.
    if (auto claimed =
            parse_saved(keys::kRewardClaimDatetime, store.get_string(keys::kRewardClaimDatetime))) {
      elapsedHours = std::chrono::duration<double, std::ratio<3600>>(now() - *claimed).count();
      // Hours are fractional: with a nextRewardDelay of 24, 23.5 hours still wait and exactly 24
      // are ready. A claim time ahead of the clock gives a negative value and waits too.
      if (elapsedHours < nextRewardDelay) {
        DeactivateReward();
      } else {
        ActivateReward();
      }
      return;
    }
  }
  // Also the way taken before the first claim, when the store has no claim key.
  ActivateReward();
}

std::optional<eng::LocalDateTime> Vel_DailyRewards::parse_saved(std::string_view key,
                                                                const std::string& text) {
  const eng::Locale& locale = program().device().locale();
  auto t = locale.parse_general(text);
  // Each key remembers the last bad text it reported, so the repeating check logs the same
  // unreadable value once, not on every round; a different bad text is logged again.
  std::string& reported = key == keys::kRewardClaimDatetime ? reportedClaimText_ : reportedNextText_;
  if (!t && reported != text) {
    reported = text;
    const bool claim = key == keys::kRewardClaimDatetime;
    program().log().error(
        about(*this) + "saved " + std::string(key) + " \"" + text + "\" is not a date-time of locale " +
        locale.name() + "; " +
        (claim ? "treating the reward as never claimed" : "no countdown until the next claim"));
  }
  return t;
}

void Vel_DailyRewards::show_day(int index, bool claimable) {
  eng::Button& button = *rewardsButton[index];
  // Looked up before anything changes, so a button without its day component throws with its state
  // untouched.
  Vel_DailyRewardButton& day = day_of(rewardsButton, index);
  button.interactable = claimable;
  // The icon and both texts take the button's own colours, so the whole day dims along with it.
  const glm::vec4 color = claimable ? button.normalColor : button.disabledColor;
  day.rewardIcon->color = color;
  day.rewardText->color = color;
  day.dayText->color = color;
}

void Vel_DailyRewards::UpdateRewardUI() {
  // At most one day is claimable. Days already taken and days still to come look the same here;
  // the ticks of RewardDayTicks tell them apart.
  for (int i = 0; i < rewardsButton.count(); ++i) show_day(i, i == nextRewardIndex && isRewardReady);
}

void Vel_DailyRewards::ActivateReward() {
  // Set before UpdateRewardUI, which reads the flag to decide whether the current day lights up.
  isRewardReady = true;
  UpdateRewardUI();
  remainingTimeObject->set_active(false);
  claimButton->set_active(true);
  // Runs on every check while a reward is ready, so a calendar closed meanwhile opens again at the
  // next check.
  OpenDailyRewards();
}

// Swaps the claim button for the remaining-time object. Unlike ActivateReward it leaves the canvas
// as it is, open or closed.
void Vel_DailyRewards::DeactivateReward() {
  isRewardReady = false;
  UpdateRewardUI();
  remainingTimeObject->set_active(true);
  claimButton->set_active(false);
}

void Vel_DailyRewards::ClaimReward() {
  if (nextRewardIndex < 0 || nextRewardIndex >= rewardsButton.count()) {
    program().log().error(about(*this) + "no day button at index " + std::to_string(nextRewardIndex) + " (" +
                          std::to_string(rewardsButton.count()) + " buttons); nothing claimed");
    return;
  }
  // Everything the claim needs is looked up before anything is saved, so a broken reference
  // cannot record a claim that grants nothing.
  Vel_DailyRewardButton& day = day_of(rewardsButton, nextRewardIndex);
  // Stays null for a special day, which is recorded and passed like the others but needs no
  // rewardMethods.
  Vel_CustomRewardMethods* grants = nullptr;
  using Kind = Vel_DailyRewardButton::_Reward;
  if (day._reward == Kind::Cash || day._reward == Kind::Diamond) grants = &*rewardMethods;
  show_day(nextRewardIndex, false);  // shown as taken; its widget references are checked before any save

  eng::Store& store = program().store();
  const eng::Locale& locale = program().device().locale();
  store.set_string(keys::kRewardClaimDatetime, locale.format_general(now()));
  // The countdown's target is one day after the claim, whereas check_once goes by nextRewardDelay;
  // the two coincide at 24 hours.
  store.set_string(keys::kNextRewardDatetime, locale.format_general(now() + std::chrono::days(1)));
  // Read back from the saved text rather than kept from now(), so the countdown runs on the same
  // value a later Initialize would load.
  const auto next = locale.parse_general(store.get_string(keys::kNextRewardDatetime));
  hasNextRewardTime_ = next.has_value();
  if (next) NextRewardTime = *next;

  // Must come before the index moves: the grant finds its amount through nextRewardIndex.
  if (grants != nullptr) {
    if (day._reward == Kind::Cash)
      grants->GiveCashReward();
    else
      grants->GiveDiamondReward();
  }

  // Wraps after the last day: with 7 buttons, 5 becomes 6 and 6 becomes 0.
  nextRewardIndex = nextRewardIndex < rewardsButton.count() - 1 ? nextRewardIndex + 1 : 0;
  store.set_int(keys::kNextRewardIndex, nextRewardIndex);

  isRewardReady = false;
  // Repaints with the new index; as the flag is down, no day is claimable until a later check.
  DeactivateReward();
}

void Vel_DailyRewards::ScheduleTime() {
  if (program().store().get_string(keys::kNextRewardDatetime).empty()) return;
  if (!hasNextRewardTime_) return;  // saved text unreadable: no countdown until the next claim
  // With the due time at 10:00:00 tomorrow and the clock at 12:30:00 today, this reads 21:30:00.
  timecounter = format_countdown(NextRewardTime - now());
  Timer->set_text(kCountdownPrefix + timecounter);
}

void Vel_DailyRewards::on_check(eng::DataReport& report) const {
  // Seven is only what the data check expects; the rest of the code goes by rewardsButton.count().
  report.entries("rewardsButton", rewardsButton.size(), 7, "one per day of the week");
  report.all_set("rewardsButton", rewardsButton);
  report.set("rewardMethods", rewardMethods.get() != nullptr, "no reward can be granted");
  // At zero, the first check after a claim would already find the next day ready.
  report.positive("nextRewardDelay", nextRewardDelay, "hours between two rewards");
  report.positive("checkForRewardDelay", checkForRewardDelay, "seconds between two readiness checks");
}

// The strings are the names under which members are reached from outside, so renaming a member
// here need not change its string. instance goes through a function because it lives in the
// program's state, not in the object.
eng::TypeInfo Vel_DailyRewards::describe() {
  return eng::TypeBuilder<Vel_DailyRewards>("Vel_DailyRewards")
      .shown("instance", [] { return instance(); })
      .field("systemType", &Vel_DailyRewards::systemType)
      .field("rewardsCanvas", &Vel_DailyRewards::rewardsCanvas)
      .field("remainingTimeObject", &Vel_DailyRewards::remainingTimeObject)
      .field("remainingTimeText", &Vel_DailyRewards::remainingTimeText)
      .field("claimButton", &Vel_DailyRewards::claimButton)
      .field("iconCashSprite", &Vel_DailyRewards::iconCashSprite)
      .field("iconDiamondSprite", &Vel_DailyRewards::iconDiamondSprite)
      .field("iconSpecialSprite", &Vel_DailyRewards::iconSpecialSprite)
      .field("rewardMethods", &Vel_DailyRewards::rewardMethods)
      .field("rewardsButton", &Vel_DailyRewards::rewardsButton)
      .field("Timer", &Vel_DailyRewards::Timer)
      .field("timecounter", &Vel_DailyRewards::timecounter)
      .field("nextRewardDelay", &Vel_DailyRewards::nextRewardDelay)
      .field("checkForRewardDelay", &Vel_DailyRewards::checkForRewardDelay)
      .field("nextRewardIndex", &Vel_DailyRewards::nextRewardIndex)
      .field("isRewardReady", &Vel_DailyRewards::isRewardReady)
      .field("elapsedHours", &Vel_DailyRewards::elapsedHours)
      .field("NextRewardTime", &Vel_DailyRewards::NextRewardTime)
      .method("OpenDailyRewards", &Vel_DailyRewards::OpenDailyRewards)
      .method("CloseDailyRewards", &Vel_DailyRewards::CloseDailyRewards)
      .method("ClaimReward", &Vel_DailyRewards::ClaimReward)
      .method("Initialize", &Vel_DailyRewards::Initialize)
      .method("UpdateRewardUI", &Vel_DailyRewards::UpdateRewardUI)
      .method("ActivateReward", &Vel_DailyRewards::ActivateReward)
      .method("DeactivateReward", &Vel_DailyRewards::DeactivateReward)
      .method("ScheduleTime", &Vel_DailyRewards::ScheduleTime)
      .build();
}

}  // namespace game
