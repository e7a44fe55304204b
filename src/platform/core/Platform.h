#pragma once
// The device platform the game believes it runs on. A run-time setting, so every branch is testable.
#include <optional>
#include <string_view>

namespace eng {

enum class Platform { Android, IOS, Other };

// "android", "ios" or "other", in any letter case; anything else is nullopt.
[[nodiscard]] std::optional<Platform> parse_platform(std::string_view text);
[[nodiscard]] std::string_view to_string(Platform platform);

}  // namespace eng
