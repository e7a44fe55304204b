#pragma once
// A local wall-clock date and time (no time zone), to the microsecond.
// Held as microseconds since 1970-01-01 00:00:00 on the same wall clock, so differences are exact
// and a day is always 24 hours: wall-clock values know nothing of daylight-saving shifts.
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class LocalDateTime {
 public:
  using Duration = std::chrono::microseconds;

  // Fields accepted by the factories (and produced by the parsers).
  static constexpr int kMinYear = 1;
  static constexpr int kMaxYear = 9999;

  // 1970-01-01 00:00:00.
  constexpr LocalDateTime() = default;

  // Validated: month 1-12, a day that exists in that month, hour 0-23, minute and second 0-59,
  // microsecond 0-999999, year kMinYear..kMaxYear. Otherwise nullopt.
  [[nodiscard]] static std::optional<LocalDateTime> from_fields(int year, int month, int day, int hour = 0,
                                                                int minute = 0, int second = 0,
                                                                int microsecond = 0);

  // "YYYY-MM-DD HH:MM:SS" with an optional ".f" to ".ffffff" fraction; nothing else around it.
  // On failure, `why` (if given) says what was wrong with the text.
  [[nodiscard]] static std::optional<LocalDateTime> parse(std::string_view text, std::string* why = nullptr);

  [[nodiscard]] static constexpr LocalDateTime from_since_epoch(Duration since_epoch) {
    LocalDateTime t;
    t.us_ = since_epoch.count();
    return t;
  }
  [[nodiscard]] constexpr Duration since_epoch() const { return Duration{us_}; }

  [[nodiscard]] int year() const;
  [[nodiscard]] int month() const;   // 1-12
  [[nodiscard]] int day() const;     // 1-31
  [[nodiscard]] int hour() const;    // 0-23
  [[nodiscard]] int minute() const;  // 0-59
  [[nodiscard]] int second() const;  // 0-59
  [[nodiscard]] int microsecond() const;
  // 0 = Sunday .. 6 = Saturday.
  [[nodiscard]] int weekday() const;

  // The same moment with the fraction of a second dropped (text in a locale's format carries none).
  [[nodiscard]] LocalDateTime truncated_to_seconds() const;

  // "YYYY-MM-DD HH:MM:SS", with ".ffffff" only when there is a fraction; parse() reads it back.
  [[nodiscard]] std::string to_string() const;

  // Any std::chrono duration; finer than a microsecond or floating-point rounds to the nearest.
  template <class Rep, class Period>
  LocalDateTime& operator+=(std::chrono::duration<Rep, Period> d) {
    us_ += std::chrono::round<Duration>(d).count();
    return *this;
  }
  template <class Rep, class Period>
  LocalDateTime& operator-=(std::chrono::duration<Rep, Period> d) {
    us_ -= std::chrono::round<Duration>(d).count();
    return *this;
  }
  template <class Rep, class Period>
  [[nodiscard]] friend LocalDateTime operator+(LocalDateTime t, std::chrono::duration<Rep, Period> d) {
    return t += d;
  }
  template <class Rep, class Period>
  [[nodiscard]] friend LocalDateTime operator-(LocalDateTime t, std::chrono::duration<Rep, Period> d) {
    return t -= d;
  }
  // Signed: later - earlier is positive. Read it in hours with std::chrono::duration<double, std::ratio<3600>>.
  [[nodiscard]] friend constexpr Duration operator-(LocalDateTime a, LocalDateTime b) {
    return Duration{a.us_ - b.us_};
  }

  friend constexpr auto operator<=>(LocalDateTime, LocalDateTime) = default;
  friend constexpr bool operator==(LocalDateTime, LocalDateTime) = default;

 private:
  std::int64_t us_ = 0;
};

}  // namespace eng
