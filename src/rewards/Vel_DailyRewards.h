#pragma once
// The seven-day reward calendar of the main menu. One day at a time is claimable: the first at
// once on a fresh install, each later one `nextRewardDelay` hours after the previous claim. A check
// routine decides ready or waiting every `checkForRewardDelay` seconds from the saved claim time
// alone; while ready, the calendar opens itself at every check until the day is claimed.
//
// Saved keys: "Reward_Claim_Datetime" and "NextReward_Datetime" (text in the current locale's
// general date-time form) and "Next_Reward_Index". The countdown targets one day after the claim,
// whatever the delay, so with 23 hours the reward is ready about an hour before it reaches zero.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Table.h"
#include "platform/device/LocalDateTime.h"
#include "platform/ui/Texture.h"

namespace eng {
class Button;
class SceneObject;
class Text;
}  // namespace eng

namespace game {

class Vel_CustomRewardMethods;

class Vel_DailyRewards : public eng::Behaviour {
 public:
  static eng::TypeInfo describe();

  enum class SystemType { Daily = 0, Hourly = 1 };

  static constexpr const char* kCountdownPrefix = "Next Reward: ";

  // The live calendar of this run (set whenever one is enabled).
  [[nodiscard]] static eng::Ref<Vel_DailyRewards>& instance();

  SystemType systemType = SystemType::Daily;  // readiness always follows nextRewardDelay
  eng::Ref<eng::SceneObject> rewardsCanvas;
  eng::Ref<eng::SceneObject> remainingTimeObject;
  eng::Ref<eng::Text> remainingTimeText;
  eng::Ref<eng::SceneObject> claimButton;
  eng::Texture iconCashSprite;
  eng::Texture iconDiamondSprite;
  eng::Texture iconSpecialSprite;
  eng::Ref<Vel_CustomRewardMethods> rewardMethods;
  eng::Table<eng::Ref<eng::Button>> rewardsButton;
  eng::Ref<eng::Text> Timer;
  std::string timecounter;
  double nextRewardDelay = 23.0;     // hours
  float checkForRewardDelay = 2.0f;  // seconds of game time
  int nextRewardIndex = 0;
  bool isRewardReady = false;
  double elapsedHours = 0.0;
  eng::LocalDateTime NextRewardTime;

  void on_enable() override;
  void on_start() override { Initialize(); }
  void on_update() override { ScheduleTime(); }

  void OpenDailyRewards();
  void CloseDailyRewards();
  void ClaimReward();
  void Initialize();
  void UpdateRewardUI();
  void ActivateReward();
  void DeactivateReward();
  void ScheduleTime();
  eng::Routine CheckForRewards();

  void on_check(eng::DataReport& report) const override;

 private:
  // One pass of the check routine.
  void check_once();
  // Saved date-time text read back; nullopt (and one log line per distinct text) when it does not
  // parse, e.g. after the device's locale changed.
  [[nodiscard]] std::optional<eng::LocalDateTime> parse_saved(std::string_view key, const std::string& text);
  void show_day(int index, bool claimable);

  bool hasNextRewardTime_ = false;  // NextRewardTime holds a parsed value
  std::string reportedClaimText_;
  std::string reportedNextText_;
};

}  // namespace game
