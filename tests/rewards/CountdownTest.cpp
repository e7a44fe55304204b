/*
 * Runs a table of durations through game::format_countdown() and compares the text. Whole days and
 * fractions of a second are dropped, and time past due is written like time left, without a sign.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "platform/device/LocalDateTime.h"
#include "rewards/Countdown.h"

namespace {

using namespace std::chrono;
using eng::LocalDateTime;

TEST(Countdown, WritesTheTimeOfDayPartOfTheDurationAsTwoDigitFields) {
  struct Case {
    const char* what;
    LocalDateTime::Duration remaining;
    const char* text;
  };
  const Case cases[] = {
      {"2 h 5 s before the due time", hours(2) + seconds(5), "02:00:05"},
      {"10 min after it (counts up, no sign)", -minutes(10), "00:10:00"},
      {"1 day 3 h left (whole days dropped)", days(1) + hours(3), "03:00:00"},
      {"just under a day", hours(23) + minutes(59) + seconds(59), "23:59:59"},
      {"exactly due", LocalDateTime::Duration{0}, "00:00:00"},
      {"fraction truncated, not rounded", seconds(59) + milliseconds(999), "00:00:59"},
      {"fraction truncated toward zero when past due", -(minutes(10) + milliseconds(500)), "00:10:00"},
      {"past due by more than a day", -(days(2) + hours(1) + seconds(7)), "01:00:07"},
      {"clock far off", days(365 * 100) + hours(5), "05:00:00"},
  };
  // EXPECT rather than ASSERT lets the later rows run after a mismatch, and the row's description
  // tells which one failed.
  for (const Case& c : cases) EXPECT_EQ(game::format_countdown(c.remaining), c.text) << c.what;
}

}  // namespace
