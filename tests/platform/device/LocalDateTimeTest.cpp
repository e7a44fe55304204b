/*
 * Checks a calendar time built from fields, moved by durations, subtracted, and written to and
 * read from text. Bad fields and bad text come back as an empty optional rather than as a
 * corrected date. The tables build their inputs with a helper that goes through the same
 * validation, so a fault in from_fields shows up in the other tests too.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/device/LocalDateTime.h"

using eng::LocalDateTime;
using namespace std::chrono_literals;

namespace {

// Uses EXPECT and a default value because ASSERT can only be used in a function that returns void.
// Bad fields are therefore reported and the test goes on with a default time.
LocalDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  auto t = LocalDateTime::from_fields(y, mo, d, h, mi, s);
  EXPECT_TRUE(t.has_value()) << y << "-" << mo << "-" << d;
  return t.value_or(LocalDateTime{});
}

}  // namespace

TEST(LocalDateTime, FieldsAreValidated) {
  struct Case {
    int y, mo, d, h, mi, s;
    bool ok;
  };
  // The leap rows cover the whole rule: 2024 divides by 4, 1900 by 100 but not 400, and 2000 by
  // 400. Years run from 1 to 9999, and second 60 is refused, so there are no leap seconds.
  const Case cases[] = {
      {2024, 2, 29, 0, 0, 0, true},    {2023, 2, 29, 0, 0, 0, false},  {1900, 2, 29, 0, 0, 0, false},
      {2000, 2, 29, 0, 0, 0, true},    {2026, 4, 31, 0, 0, 0, false},  {2026, 12, 31, 23, 59, 59, true},
      {2026, 13, 1, 0, 0, 0, false},   {2026, 0, 1, 0, 0, 0, false},   {2026, 1, 0, 0, 0, 0, false},
      {2026, 1, 1, 24, 0, 0, false},   {2026, 1, 1, 0, 60, 0, false},  {2026, 1, 1, 0, 0, 60, false},
      {0, 1, 1, 0, 0, 0, false},       {10000, 1, 1, 0, 0, 0, false},  {1, 1, 1, 0, 0, 0, true},
      {1969, 12, 31, 23, 59, 59, true},
  };
  for (const Case& c : cases) {
    const auto t = LocalDateTime::from_fields(c.y, c.mo, c.d, c.h, c.mi, c.s);
    ASSERT_EQ(t.has_value(), c.ok) << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s;
    if (t) {
      EXPECT_EQ(t->year(), c.y);
      EXPECT_EQ(t->month(), c.mo);
      EXPECT_EQ(t->day(), c.d);
      EXPECT_EQ(t->hour(), c.h);
      EXPECT_EQ(t->minute(), c.mi);
      EXPECT_EQ(t->second(), c.s);
    }
  }
}

TEST(LocalDateTime, ArithmeticCrossesMonthYearAndLeapDays) {
  struct Case {
    LocalDateTime from;
    LocalDateTime::Duration by;
    const char* expected;
  };
  // The 366 days span all of 2024, a leap year, and so land on 1 January 2025. The 1970 row steps
  // below the usual epoch, where rounding toward zero instead of down would pick the wrong day.
  const Case cases[] = {
      {at(2026, 1, 31, 12), std::chrono::days{1}, "2026-02-01 12:00:00"},
      {at(2026, 12, 31, 23, 59, 59), 1s, "2027-01-01 00:00:00"},
      {at(2024, 2, 28, 10), std::chrono::days{1}, "2024-02-29 10:00:00"},
      {at(2025, 2, 28, 10), std::chrono::days{1}, "2025-03-01 10:00:00"},
      {at(2024, 3, 1), -1s, "2024-02-29 23:59:59"},
      {at(2027, 1, 1), -std::chrono::days{1}, "2026-12-31 00:00:00"},
      {at(2026, 12, 23, 14), 23h, "2026-12-24 13:00:00"},
      {at(1970, 1, 1), -1s, "1969-12-31 23:59:59"},
      {at(2024, 1, 1), std::chrono::days{366}, "2025-01-01 00:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ((c.from + c.by).to_string(), c.expected) << c.from.to_string();
}

TEST(LocalDateTime, DifferenceAndComparison) {
  const LocalDateTime claim = at(2026, 2, 28, 20, 30, 0);
  // 22.99 hours are 22:59:24, so this gives 2026-03-01 19:29:24, across a month end. The tolerance
  // of 1e-9 hours is 3.6 microseconds, room for the fractional duration to be rounded when stored.
  const LocalDateTime later = claim + std::chrono::duration<double, std::ratio<3600>>(22.99);
  const auto hours = std::chrono::duration<double, std::ratio<3600>>(later - claim).count();
  EXPECT_NEAR(hours, 22.99, 1e-9);
  EXPECT_LT(claim, later);
  EXPECT_EQ(claim - later, -(later - claim));
  EXPECT_EQ(at(2026, 3, 1) - at(2026, 2, 28), std::chrono::days{1});

  const LocalDateTime fine = claim + 1500ms;
  EXPECT_EQ(fine.microsecond(), 500'000);
  EXPECT_EQ(fine.truncated_to_seconds(), claim + 1s);
  // Counting from Sunday as 0 or from Monday as 1 both give 3, so this does not settle which
  // number Sunday has.
  EXPECT_EQ(at(2026, 12, 23).weekday(), 3);  // a Wednesday
}

TEST(LocalDateTime, ParsesTheScenarioForm) {
  const auto t = LocalDateTime::parse("2026-12-23 14:05:09");
  ASSERT_TRUE(t);
  EXPECT_EQ(*t, at(2026, 12, 23, 14, 5, 9));
  EXPECT_EQ(LocalDateTime::parse(t->to_string()), t);
  // The digits after the point are a decimal fraction, not a count of microseconds: .25 is
  // 250,000.
  const auto fine = LocalDateTime::parse("2026-12-23 14:05:09.25");
  ASSERT_TRUE(fine);
  EXPECT_EQ(fine->microsecond(), 250'000);
  EXPECT_EQ(LocalDateTime::parse(fine->to_string()), fine);

  // Reading is strict: fixed widths, one blank between date and time, seconds required, nothing
  // before or after, and fields that form a real date.
  for (const char* bad : {"", "2026-12-23", "2026-12-23T14:05:09", "2026-12-23 14:05", "2026-2-3 14:05:09",
                          "2026-12-23 14:05:09 ", " 2026-12-23 14:05:09", "2026-02-30 10:00:00",
                          "2026-12-23 25:00:00", "2026-12-23 14:05:09.", "abcd-12-23 14:05:09"}) {
    std::string why;
    EXPECT_FALSE(LocalDateTime::parse(bad, &why)) << bad;
    EXPECT_NE(why.find('\''), std::string::npos) << "reason names the text: " << why;
  }
}
