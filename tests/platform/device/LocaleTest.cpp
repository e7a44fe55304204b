/*
 * Checks how each locale writes a date and time and reads it back. Writing and reading are tested
 * as a pair, so a change to one layout must be made on both sides. Text that does not fit the
 * locale's own layout is refused instead of being guessed at.
 */
#include <gtest/gtest.h>

#include "platform/device/Locale.h"

using eng::LocalDateTime;
using eng::Locale;

namespace {

// Dereferences without a check, so the fields passed must form a valid time.
LocalDateTime at(int y, int mo, int d, int h, int mi, int s) { return *LocalDateTime::from_fields(y, mo, d, h, mi, s); }

Locale named(const char* name) {
  auto l = Locale::find(name);
  EXPECT_TRUE(l) << name;
  return l.value_or(Locale());
}

}  // namespace

TEST(Locale, FormatsTheGeneralForm) {
  struct Case {
    const char* locale;
    LocalDateTime t;
    const char* text;
  };
  // On the 12-hour clock, hour 0 is written as 12 AM, 12 as 12 PM and 14 as 2 PM. Padding differs
  // by field: en-US pads only minutes and seconds, while ja-JP pads the date but not the hour.
  const Case cases[] = {
      {"en-US", at(2026, 1, 5, 14, 7, 9), "1/5/2026 2:07:09 PM"},
      {"en-US", at(2026, 12, 23, 0, 0, 0), "12/23/2026 12:00:00 AM"},
      {"en-US", at(2026, 12, 23, 12, 30, 0), "12/23/2026 12:30:00 PM"},
      {"en-US", at(2026, 12, 23, 11, 59, 59), "12/23/2026 11:59:59 AM"},
      {"en-GB", at(2026, 1, 5, 14, 7, 9), "05/01/2026 14:07:09"},
      {"de-DE", at(2026, 1, 5, 4, 7, 9), "05.01.2026 04:07:09"},
      {"fr-FR", at(2026, 1, 5, 14, 7, 9), "05/01/2026 14:07:09"},
      {"ja-JP", at(2026, 1, 5, 4, 7, 9), "2026/01/05 4:07:09"},
      {"invariant", at(2026, 1, 5, 4, 7, 9), "01/05/2026 04:07:09"},
  };
  for (const Case& c : cases) {
    const Locale l = named(c.locale);
    EXPECT_EQ(l.format_general(c.t), c.text) << c.locale;
    EXPECT_EQ(l.parse_general(c.text), c.t) << c.locale << " " << c.text;
  }
  // Text carries whole seconds: the fraction is dropped, not rounded up.
  EXPECT_EQ(named("en-GB").format_general(at(2026, 1, 5, 14, 7, 9) + std::chrono::milliseconds(999)),
            "05/01/2026 14:07:09");
}

TEST(Locale, EveryLocaleRoundTripsAcrossTheDay) {
  for (std::string_view name : Locale::known_names()) {
    // A string_view need not end in a NUL, so it is copied before being passed on as a C string.
    const Locale l = named(std::string(name).c_str());
    for (int h = 0; h < 24; ++h) {
      const LocalDateTime t = at(2024, 2, 29, h, 5, 7);
      EXPECT_EQ(l.parse_general(l.format_general(t)), t) << name << " " << l.format_general(t);
    }
  }
}

TEST(Locale, RejectsTextItCannotRead) {
  struct Case {
    const char* locale;
    const char* text;
  };
  // Swapped day and month can only be noticed when the day is above 12, hence 13 and 23 here. A
  // text such as 05/01/2026 14:07:09 fits both en-GB, as 5 January, and the invariant form, as 1
  // May, so text must be read with the locale that wrote it.
  const Case cases[] = {
      {"en-US", "23.12.2026 14:00:00"},       // de-DE
      {"en-US", "13/01/2026 2:00:00 PM"},     // day first: no month 13
      {"en-US", "23/12/2026 14:00:00"},       // en-GB: no AM/PM
      {"en-US", "12/23/2026 13:00:00 PM"},    // no hour 13 on a 12-hour clock
      {"en-US", "12/23/2026 0:00:00 AM"},
      {"en-US", "02/03/2026 2:00:00 PM"},     // padded where en-US writes none
      {"en-US", "2/30/2026 2:00:00 PM"},
      {"en-US", "12/23/2026 2:00:00 PM "},
      {"en-GB", "12/23/2026 2:00:00 PM"},     // en-US
      {"en-GB", "1/5/2026 14:07:09"},
      {"de-DE", "23/12/2026 14:00:00"},
      {"fr-FR", "23.12.2026 14:00:00"},
      {"ja-JP", "23/12/2026 14:00:00"},
      {"ja-JP", "2026/12/23 14:00"},
      {"invariant", "2026/12/23 14:00:00"},
      {"invariant", "23/12/2026 14:00:00"},   // no month 23
      {"en-GB", ""},
  };
  for (const Case& c : cases) EXPECT_FALSE(named(c.locale).parse_general(c.text)) << c.locale << " " << c.text;
}

TEST(Locale, FindsByNameVariants) {
  // An underscore, an encoding suffix, other letter case and a bare language all lead to the full
  // name.
  EXPECT_EQ(named("de_DE.UTF-8").name(), "de-DE");
  EXPECT_EQ(named("EN-gb").name(), "en-GB");
  EXPECT_EQ(named("fr").name(), "fr-FR");
  EXPECT_EQ(named("C").name(), "invariant");
  EXPECT_EQ(Locale().name(), "en-US");
  EXPECT_FALSE(Locale::find("xx-YY"));
  // A known language with an unlisted region is not replaced by a related locale.
  EXPECT_FALSE(Locale::find("en-AU"));
}
