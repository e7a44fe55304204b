#pragma once
// How long the screen may stay on without input before the device dims and sleeps it.
#include <string>

namespace eng {

struct SleepTimeout {
  enum class Kind { NeverSleep, SystemSetting, Seconds };

  Kind kind = Kind::SystemSetting;
  int seconds = 0;  // only for Kind::Seconds

  [[nodiscard]] static constexpr SleepTimeout never_sleep() { return {Kind::NeverSleep, 0}; }
  [[nodiscard]] static constexpr SleepTimeout system_setting() { return {Kind::SystemSetting, 0}; }
  // Zero or fewer seconds would sleep at once; such a value keeps the system's setting instead.
  [[nodiscard]] static constexpr SleepTimeout after_seconds(int s) {
    return s > 0 ? SleepTimeout{Kind::Seconds, s} : system_setting();
  }

  [[nodiscard]] std::string to_string() const {
    switch (kind) {
      case Kind::NeverSleep: return "never";
      case Kind::SystemSetting: return "system";
      case Kind::Seconds: return std::to_string(seconds) + " s";
    }
    return "system";
  }

  friend constexpr bool operator==(const SleepTimeout&, const SleepTimeout&) = default;
};

}  // namespace eng
