#pragma once
// A locale's general date-and-time form (short date, a blank, long time with seconds), written and
// read back with the same pattern. Saved date-times are text in this form, so the parser is strict:
// text that another locale wrote is rejected rather than misread wherever the forms differ.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/LocalDateTime.h"

namespace eng {

class Locale {
 public:
  // en-US, the fallback for unknown names.
  Locale();

  // "en-US", "en-GB", "de-DE", "fr-FR", "ja-JP" and "invariant" (also "", "C", "POSIX"). Letter case
  // and '_' for '-' do not matter, a ".UTF-8" or "@euro" suffix is ignored, and a bare language
  // ("de") takes its main country. Unknown names are nullopt: the caller logs and falls back.
  [[nodiscard]] static std::optional<Locale> find(std::string_view name);
  [[nodiscard]] static Locale invariant();
  // From LC_ALL, LC_TIME or LANG (the first one set); nullopt if none names a known locale.
  [[nodiscard]] static std::optional<Locale> from_environment();
  // Canonical names of the known locales.
  [[nodiscard]] static std::vector<std::string_view> known_names();

  [[nodiscard]] const std::string& name() const { return name_; }
  // Patterns in the usual letters: yyyy, M/MM, d/dd, H/HH (0-23), h/hh (1-12), mm, ss, tt (AM/PM).
  [[nodiscard]] const std::string& short_date_pattern() const { return date_pattern_; }
  [[nodiscard]] const std::string& long_time_pattern() const { return time_pattern_; }
  [[nodiscard]] std::string general_pattern() const { return date_pattern_ + " " + time_pattern_; }

  // The fraction of a second is dropped, not rounded.
  [[nodiscard]] std::string format_general(const LocalDateTime& t) const;
  // Exactly what format_general writes (AM/PM in any letter case); anything else is nullopt.
  [[nodiscard]] std::optional<LocalDateTime> parse_general(std::string_view text) const;

  friend bool operator==(const Locale& a, const Locale& b) { return a.name_ == b.name_; }

 private:
  enum class Field { Literal, Year4, Month, Month2, Day, Day2, Hour24, Hour24_2, Hour12, Hour12_2, Minute2,
                     Second2, AmPm };
  struct Token {
    Field field = Field::Literal;
    char literal = 0;
  };

  Locale(std::string name, std::string date_pattern, std::string time_pattern);
  static std::vector<Token> compile(std::string_view pattern);

  std::string name_;
  std::string date_pattern_;
  std::string time_pattern_;
  std::vector<Token> tokens_;  // of the general pattern
};

}  // namespace eng
