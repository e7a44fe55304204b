#pragma once
// How the automatic player plays a level: to win it, or one of the two ways to lose it. On the
// command line: --autoplay-plan win|caught|timeout.
#include <optional>
#include <string_view>

namespace app {

enum class AutoplayPlan {
  Win,     // follow the route hint to the end panel
  Caught,  // walk into the walking teacher until caught
  Idle,    // stand still until the time runs out
};

// "win", "caught", "timeout"; none for anything else.
[[nodiscard]] std::optional<AutoplayPlan> parse_autoplay_plan(std::string_view name) noexcept;
[[nodiscard]] const char* autoplay_plan_name(AutoplayPlan plan) noexcept;

}  // namespace app
