#pragma once
// What both ad networks' SDK interfaces speak: sizes, screen positions, requests, errors, rewards.
#include <string>

namespace eng {

struct AdSize {
  int width = 0;
  int height = 0;
  static constexpr AdSize banner() { return {320, 50}; }
  static constexpr AdSize medium_rectangle() { return {300, 250}; }
  friend bool operator==(AdSize, AdSize) = default;
};

// Where a banner view sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };
[[nodiscard]] const char* ad_position_name(AdPosition p) noexcept;

// A default request: no keywords, extras or options.
struct AdRequest {};

// Why a load or show failed. The code's name is the SDK's own word ("NO_FILL").
struct AdError {
  std::string code;
  std::string message;
};

struct AdReward {
  std::string type;
  double amount = 0.0;
};

}  // namespace eng
