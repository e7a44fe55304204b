/*
 * Converts between one signed microsecond count and calendar fields or text. Text goes through
 * parse(), which only splits it into numbers, and then from_fields(), which alone decides whether
 * they form a real date. The getters go the other way, flooring the count to a day number and
 * taking the rest as time of day; nothing is cached, so each call computes afresh.
 */
#include "platform/device/LocalDateTime.h"

#include <cstdio>

namespace eng {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr std::int64_t kUsPerSecond = 1'000'000;
constexpr std::int64_t kUsPerDay = 86'400 * kUsPerSecond;

// Floor division, so times before 1970 still split into a day and a time of day.
constexpr std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  // Built-in division truncates towards zero: -1 / kUsPerDay is 0 with remainder -1. The signs
  // differ, so the result becomes -1, the day before the epoch.
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

year_month_day date_of(std::int64_t us) {
  return year_month_day{sys_days{days{floor_div(us, kUsPerDay)}}};
}

// The result lies in 0..kUsPerDay-1 even for negative counts: -1 gives 86'399'999'999, which is
// 23:59:59.999999 on 1969-12-31.
std::int64_t time_of_day(std::int64_t us) { return us - floor_div(us, kUsPerDay) * kUsPerDay; }

// Reads exactly `count` decimal digits at `pos`.
bool read_digits(std::string_view text, std::size_t& pos, std::size_t count, int& out) {
  // On failure neither `pos` nor `out` changes; both are written only after the last digit has
  // been accepted.
  if (pos + count > text.size()) return false;
  int v = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  pos += count;
  return true;
}

bool expect_char(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

std::optional<LocalDateTime> LocalDateTime::from_fields(int year, int month, int day, int hour, int minute,
                                                        int second, int microsecond) {
  // Day 31 passes here for every month; ok() below checks it against the month and leap years.
  if (year < kMinYear || year > kMaxYear || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  if (microsecond < 0 || microsecond > 999'999) return std::nullopt;
  const year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                           std::chrono::day{static_cast<unsigned>(day)}};
  if (!ymd.ok()) return std::nullopt;  // 30 February and the like
  const std::int64_t d = sys_days{ymd}.time_since_epoch().count();
  LocalDateTime t;
  // The LL constants keep the arithmetic in 64 bits. For 1970-01-02 01:02:03, d is 1 and the time
  // is 3723 s, giving 90'123'000'000.
  t.us_ = d * kUsPerDay + ((hour * 60LL + minute) * 60LL + second) * kUsPerSecond + microsecond;
  return t;
}

std::optional<LocalDateTime> LocalDateTime::parse(std::string_view text, std::string* why) {
  auto fail = [&](std::string reason) -> std::optional<LocalDateTime> {
    if (why != nullptr) *why = std::move(reason);
    return std::nullopt;
  };
  std::size_t pos = 0;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, us = 0;
  // The && chain runs left to right, each step starting where the previous one left `pos`, so the
  // order of the calls is the text format.
  if (!(read_digits(text, pos, 4, y) && expect_char(text, pos, '-') && read_digits(text, pos, 2, mo) &&
        expect_char(text, pos, '-') && read_digits(text, pos, 2, d) && expect_char(text, pos, ' ') &&
        read_digits(text, pos, 2, h) && expect_char(text, pos, ':') && read_digits(text, pos, 2, mi) &&
        expect_char(text, pos, ':') && read_digits(text, pos, 2, s)))
    return fail("'" + std::string(text) + "' is not of the form YYYY-MM-DD HH:MM:SS");
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    int digits = 0;
    // Stops after six digits; a seventh stays unread and is refused below as extra text.
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 6) {
      us = us * 10 + (text[pos] - '0');
      ++pos;
      ++digits;
    }
    if (digits == 0) return fail("'" + std::string(text) + "' has no digits after the '.'");
    // Scales a short fraction to microseconds: ".5" leaves us = 5 after one digit, and five more
    // factors of ten make 500000.
    for (; digits < 6; ++digits) us *= 10;
  }
  if (pos != text.size()) return fail("'" + std::string(text) + "' has extra text after the time");
  auto t = from_fields(y, mo, d, h, mi, s, us);
  if (!t) return fail("'" + std::string(text) + "' is not a valid date and time");
  return t;
}

int LocalDateTime::year() const { return static_cast<int>(date_of(us_).year()); }
int LocalDateTime::month() const { return static_cast<int>(static_cast<unsigned>(date_of(us_).month())); }
int LocalDateTime::day() const { return static_cast<int>(static_cast<unsigned>(date_of(us_).day())); }
int LocalDateTime::hour() const { return static_cast<int>(time_of_day(us_) / (3600 * kUsPerSecond)); }
int LocalDateTime::minute() const { return static_cast<int>(time_of_day(us_) / (60 * kUsPerSecond) % 60); }
int LocalDateTime::second() const { return static_cast<int>(time_of_day(us_) / kUsPerSecond % 60); }
int LocalDateTime::microsecond() const { return static_cast<int>(time_of_day(us_) % kUsPerSecond); }

int LocalDateTime::weekday() const {
  // The encoding counts from Sunday as 0; day 0, 1970-01-01, gives 4 for Thursday.
  return static_cast<int>(std::chrono::weekday{sys_days{days{floor_div(us_, kUsPerDay)}}}.c_encoding());
}

LocalDateTime LocalDateTime::truncated_to_seconds() const {
  LocalDateTime t;
  // Flooring keeps times before 1970 in their own second: -1 becomes -1'000'000 (23:59:59), where
  // truncation would give 0, the next day.
  t.us_ = floor_div(us_, kUsPerSecond) * kUsPerSecond;
  return t;
}

std::string LocalDateTime::to_string() const {
  char buf[48];
  // The fraction is padded to six digits because parse() reads it by position: 5 microseconds must
  // be ".000005", as ".5" would come back as 500000.
  const int us = microsecond();
  if (us == 0)
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year(), month(), day(), hour(), minute(),
                  second());
  else
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%06d", year(), month(), day(), hour(), minute(),
                  second(), us);
  return buf;
}

}  // namespace eng
