#include "rewards/Countdown.h"

#include <cstdint>
#include <cstdio>

namespace game {

std::string format_countdown(eng::LocalDateTime::Duration remaining) {
  using namespace std::chrono;
  // Whole seconds toward zero first, then the magnitude: -10 min 0.5 s reads 00:10:00, not 00:10:01.
  std::int64_t s = duration_cast<seconds>(remaining).count();
  if (s < 0) s = -s;
  const int hours = static_cast<int>((s / 3600) % 24);
  const int minutes = static_cast<int>((s / 60) % 60);
  const int secs = static_cast<int>(s % 60);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hours, minutes, secs);
  return buf;
}

}  // namespace game
