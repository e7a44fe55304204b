#pragma once
// The calendar's countdown line: a duration written as "hh:mm:ss".
#include <string>

#include "platform/device/LocalDateTime.h"

namespace game {

// Hours of the day part (0-23, whole days dropped), minutes and seconds, two digits each;
// fractions are truncated and the sign is dropped, so a time past due counts up again.
[[nodiscard]] std::string format_countdown(eng::LocalDateTime::Duration remaining);

}  // namespace game
