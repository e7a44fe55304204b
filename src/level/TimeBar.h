#pragma once
// The level's time limit: once play has begun it counts the seconds left down in game time, shows
// them as the bar's fill, and fails the level when they run out. It stops as soon as the level has
// ended, won or lost. A level whose limit is zero, negative or missing has no limit: the bar stays
// full (the designer data is reported when the scene loads). Extra Time bought in the shop
// ("ExtraTime", seconds) is added to the limit and spent when the clock starts.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Table.h"

namespace eng {
class DataReport;
class Image;
struct TypeInfo;
}  // namespace eng

namespace game {

class TimeBar : public eng::Behaviour {
 public:
  [[nodiscard]] static eng::TypeInfo describe();

  eng::Ref<eng::Image> timeBar;
  eng::Table<int> timeToCompleteLevels;
  float timeToCompleteLevel = 0.0f;
  float maxTime = 0.0f;

  void on_check(eng::DataReport& report) const override;
  void on_start() override;
  void on_update() override;

  [[nodiscard]] bool has_limit() const noexcept { return maxTime > 0.0f; }

  static constexpr int kMaxExtraSeconds = 600;  // a damaged key must not make a level endless

 private:
  bool failed_ = false;
  int extra_seconds_ = 0;  // bought, added, not yet spent
};

}  // namespace game
