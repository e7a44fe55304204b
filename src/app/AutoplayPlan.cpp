/*
 * Turns a plan's command line word into its enum value and back; the word for Idle is "timeout",
 * in both directions.
 */
#include "app/AutoplayPlan.h"

namespace app {

std::optional<AutoplayPlan> parse_autoplay_plan(std::string_view name) noexcept {
  if (name == "win") return AutoplayPlan::Win;
  if (name == "caught") return AutoplayPlan::Caught;
  if (name == "timeout") return AutoplayPlan::Idle;
  return std::nullopt;
}

const char* autoplay_plan_name(AutoplayPlan plan) noexcept {
  switch (plan) {
    case AutoplayPlan::Caught: return "caught";
    case AutoplayPlan::Idle: return "timeout";
    case AutoplayPlan::Win: break;
  }
  // Win ends up here, as would a value outside the enum.
  return "win";
}

}  // namespace app
