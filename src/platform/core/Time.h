#pragma once
#include <cstdint>

namespace eng {

// Frame time. Game time is scaled by the global time scale; real time is not.
struct Time {
  double game_time = 0.0;
  double real_time = 0.0;
  float delta = 0.0f;       // game seconds of this frame
  float real_delta = 0.0f;  // real seconds of this frame
  float scale = 1.0f;       // 0 stops game time (pause)
  std::uint64_t frame = 0;  // frames begun since the program started

  // Tolerance for "a wait of N seconds is over" so that 120 steps of 1/60 s count as 2 s.
  static constexpr double kEpsilon = 1e-6;
};

}  // namespace eng
