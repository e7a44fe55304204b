/*
 * Runs the level's countdown and fails the level when it reaches zero. The start picks the limit
 * for the saved level and adds bought seconds; each update then waits for the cut scene check,
 * subtracts the frame time and redraws the bar. Level_Manager decides whether the level can still
 * be failed and receives the failure, after which the player's CrosshairReticle is disabled.
 */
#include "level/TimeBar.h"

#include <algorithm>
#include <string>

#include "cutscenes/CutSceneHandler.h"
#include "flow/SavedKeys.h"
#include "level/CrosshairReticle.h"
#include "level/Level_Manager.h"
#include "platform/core/DataReport.h"
#include "platform/core/Log.h"
#include "platform/core/MissingReference.h"
#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"

namespace game {

eng::TypeInfo TimeBar::describe() {
  return eng::TypeBuilder<TimeBar>("TimeBar")
      .field("timeBar", &TimeBar::timeBar)
      .field("timeToCompleteLevels", &TimeBar::timeToCompleteLevels)
      .field("timeToCompleteLevel", &TimeBar::timeToCompleteLevel)
      .field("maxTime", &TimeBar::maxTime)
      .build();
}

void TimeBar::on_check(eng::DataReport& report) const {
  report.entries("timeToCompleteLevels", timeToCompleteLevels.size(), Level_Manager::kLevelCount, "one per level");
  for (int i = 0; i < timeToCompleteLevels.count(); ++i)
    if (timeToCompleteLevels[i] <= 0)
      report.problem("timeToCompleteLevels", "entry " + std::to_string(i) + " is " +
                                                 std::to_string(timeToCompleteLevels[i]) + "; level " +
                                                 std::to_string(i + 1) + " plays without a time limit");
  report.set("timeBar", timeBar.get() != nullptr, "the time left is not shown");
}

void TimeBar::on_start() {
  // Zero-based, so index 3 is the entry for the player's level 4.
  const int level = program().store().get_int(keys::kLevels);
  if (level < 0 || level >= timeToCompleteLevels.count()) {
    // Failing the level at once for a table that is too short would punish the player for a
    // designer's mistake.
    program().log().error("TimeBar on \"" + game_object().path() + "\": no time limit for level index " +
                          std::to_string(level) + " (" + std::to_string(timeToCompleteLevels.count()) +
                          " entries); the level plays without one");
    return;
  }
  const int limit = timeToCompleteLevels[level];
  // A zero or negative entry becomes 0. Both values start equal, so the bar starts full.
  timeToCompleteLevel = maxTime = limit > 0 ? static_cast<float>(limit) : 0.0f;
  // Seconds bought in the shop lengthen this level; they are spent once the clock runs.
  const int extra = program().store().get_int(keys::kExtraTime);
  if (has_limit() && extra > 0) {
    extra_seconds_ = std::min(extra, kMaxExtraSeconds);
    // The maximum grows with the time left, which keeps the bar's fraction at 1 or below: 60 s
    // plus 30 extra gives 90 of 90, and 0.5 after 45 s.
    timeToCompleteLevel = maxTime += static_cast<float>(extra_seconds_);
  }
}

void TimeBar::on_update() {
  if (!CutSceneHandler::CheckCutScene() || !has_limit() || failed_) return;
  // Stops once the player has hidden too: the finale must not fail a level won in time.
  if (!Level_Manager::current_level_can_fail()) return;
  if (timeToCompleteLevel > 0.0f) {
    // The purchase is taken from the store on the first counted frame, so a level left during its
    // cut scene does not use it up. Zeroing extra_seconds_ makes this happen once.
    if (extra_seconds_ > 0) {
      program().store().set_int(keys::kExtraTime, 0);
      program().log().info("TimeBar: " + std::to_string(extra_seconds_) + " s of Extra Time added to this level");
      extra_seconds_ = 0;
    }
    // The last step may go below zero; the failure follows on the next update, as this branch
    // returns.
    timeToCompleteLevel -= world().time().delta;
    timeBar->set_fill_amount(timeToCompleteLevel / maxTime);
    return;
  }
  // Set before the calls below, so a throw for a missing player can't make the next frame fail the
  // level again.
  failed_ = true;
  Level_Manager::instance()->Fail(Level_Manager::FailCause::TimeUp);
  eng::SceneObject* player = world().find_with_tag("Player");
  if (player == nullptr) throw eng::MissingReference("no active object is tagged \"Player\"");
  if (auto* controller = player->get_component<CrosshairReticle>()) controller->set_enabled(false);
}

}  // namespace game
