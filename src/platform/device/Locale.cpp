/*
 * Writes and reads date-times by walking a token list compiled from the locale's pattern. The
 * constructor compiles that list once, and format_general() and parse_general() follow it in the
 * same order, which keeps the two forms matched; a new kind of field therefore needs a case in
 * compile() and in both walks. Names are resolved by find() against a fixed table, and
 * from_environment() goes through it too.
 */
#include "platform/device/Locale.h"

#include <array>
#include <cctype>
#include <cstdlib>

namespace eng {

namespace {

struct Known {
  std::string_view name;
  std::string_view date;
  std::string_view time;
};

// Row order matters: the default constructor uses the first row, invariant() the last, and find()
// takes the first match, so a bare "en" means en-US and not en-GB.
constexpr std::array<Known, 6> kKnown{{
    {"en-US", "M/d/yyyy", "h:mm:ss tt"},
    {"en-GB", "dd/MM/yyyy", "HH:mm:ss"},
    {"de-DE", "dd.MM.yyyy", "HH:mm:ss"},
    {"fr-FR", "dd/MM/yyyy", "HH:mm:ss"},
    {"ja-JP", "yyyy/MM/dd", "H:mm:ss"},
    {"invariant", "MM/dd/yyyy", "HH:mm:ss"},
}};

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c == '_') c = '-';
  }
  return out;
}

// `width` is a minimum: 7 at width 2 gives "07", while 12 at width 1 stays "12".
void append_number(std::string& out, int value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) out.append(static_cast<std::size_t>(width) - digits.size(), '0');
  out += digits;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Exactly `width` digits.
bool read_fixed(std::string_view text, std::size_t& pos, int width, int& out) {
  // `pos` and `out` are left alone unless all the digits are there.
  if (pos + static_cast<std::size_t>(width) > text.size()) return false;
  int v = 0;
  for (int i = 0; i < width; ++i) {
    const char c = text[pos + static_cast<std::size_t>(i)];
    if (!is_digit(c)) return false;
    v = v * 10 + (c - '0');
  }
  pos += static_cast<std::size_t>(width);
  out = v;
  return true;
}

// One or two digits, as an unpadded field is written: "7" or "12", never "07".
bool read_unpadded(std::string_view text, std::size_t& pos, int& out) {
  if (pos >= text.size() || !is_digit(text[pos])) return false;
  // A leading zero is refused because format_general() would not have written one here. A lone "0"
  // still passes, which the unpadded 24-hour field needs at midnight.
  if (text[pos] == '0' && pos + 1 < text.size() && is_digit(text[pos + 1])) return false;
  int v = text[pos++] - '0';
  // Takes two digits at most. In "123/" it reads 12, and the literal '/' that follows then fails
  // on the '3'.
  if (pos < text.size() && is_digit(text[pos])) v = v * 10 + (text[pos++] - '0');
  out = v;
  return true;
}

}  // namespace

Locale::Locale() : Locale(std::string(kKnown[0].name), std::string(kKnown[0].date), std::string(kKnown[0].time)) {}

// general_pattern() reads the date and time patterns, so tokens_ must stay declared after them:
// members are initialised in declaration order, whatever this list says.
Locale::Locale(std::string name, std::string date_pattern, std::string time_pattern)
    : name_(std::move(name)),
      date_pattern_(std::move(date_pattern)),
      time_pattern_(std::move(time_pattern)),
      tokens_(compile(general_pattern())) {}

std::optional<Locale> Locale::find(std::string_view name) {
  // "de_DE.UTF-8", "fr_FR@euro": the encoding and modifier say nothing about the date form.
  const std::size_t cut = name.find_first_of(".@");
  if (cut != std::string_view::npos) name = name.substr(0, cut);
  const std::string key = lower(name);
  // Tested after the suffix is cut, so "C.UTF-8" also arrives here as "c".
  if (key.empty() || key == "c" || key == "posix") return invariant();
  for (const Known& k : kKnown) {
    const std::string known = lower(k.name);
    // A key without '-' is matched as a language: "de" is compared as "de-" with the first three
    // characters of "de-de". The added '-' keeps a fragment such as "d" from matching.
    if (key == known || (key.find('-') == std::string::npos && known.compare(0, key.size() + 1, key + "-") == 0))
      return Locale(std::string(k.name), std::string(k.date), std::string(k.time));
  }
  return std::nullopt;
}

Locale Locale::invariant() {
  const Known& k = kKnown.back();
  return Locale(std::string(k.name), std::string(k.date), std::string(k.time));
}

std::optional<Locale> Locale::from_environment() {
  // The order is the precedence. The first variable with a value decides even when find() does not
  // know it: an unknown LC_ALL gives nullopt although LANG may name a known locale.
  for (const char* var : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(var);
    if (value != nullptr && *value != '\0') return find(value);
  }
  return std::nullopt;
}

// The views point into string literals, so they stay valid after the vector is gone.
std::vector<std::string_view> Locale::known_names() {
  std::vector<std::string_view> names;
  for (const Known& k : kKnown) names.push_back(k.name);
  return names;
}

// A run of the same pattern letter becomes one field token: "dd.MM.yyyy" compiles to Day2, '.',
// Month2, '.', Year4. For M, d, H and h the run length selects the padded or unpadded form; for
// the other letters it makes no difference.
std::vector<Locale::Token> Locale::compile(std::string_view p) {
  std::vector<Token> out;
  std::size_t i = 0;
  while (i < p.size()) {
    const char c = p[i];
    std::size_t run = 1;
    while (i + run < p.size() && p[i + run] == c) ++run;
    Field f = Field::Literal;
    switch (c) {
      case 'y': f = Field::Year4; break;
      case 'M': f = run >= 2 ? Field::Month2 : Field::Month; break;
      case 'd': f = run >= 2 ? Field::Day2 : Field::Day; break;
      case 'H': f = run >= 2 ? Field::Hour24_2 : Field::Hour24; break;
      case 'h': f = run >= 2 ? Field::Hour12_2 : Field::Hour12; break;
      case 'm': f = Field::Minute2; break;
      case 's': f = Field::Second2; break;
      case 't': f = Field::AmPm; break;
      default: break;
    }
    // Literals advance by one character, not by the run, so a doubled separator yields two tokens
    // and is written and expected twice.
    if (f == Field::Literal) {
      out.push_back({Field::Literal, c});
      ++i;
    } else {
      out.push_back({f, 0});
      i += run;
    }
  }
  return out;
}

std::string Locale::format_general(const LocalDateTime& t) const {
  std::string out;
  // Hours 0 and 12 both show as 12, and 13 shows as 1; the AM/PM token tells them apart.
  const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
  for (const Token& tok : tokens_) {
    switch (tok.field) {
      case Field::Literal: out += tok.literal; break;
      case Field::Year4: append_number(out, t.year(), 4); break;
      case Field::Month: append_number(out, t.month(), 1); break;
      case Field::Month2: append_number(out, t.month(), 2); break;
      case Field::Day: append_number(out, t.day(), 1); break;
      case Field::Day2: append_number(out, t.day(), 2); break;
      case Field::Hour24: append_number(out, t.hour(), 1); break;
      case Field::Hour24_2: append_number(out, t.hour(), 2); break;
      case Field::Hour12: append_number(out, h12, 1); break;
      case Field::Hour12_2: append_number(out, h12, 2); break;
      case Field::Minute2: append_number(out, t.minute(), 2); break;
      case Field::Second2: append_number(out, t.second(), 2); break;
      case Field::AmPm: out += t.hour() < 12 ? "AM" : "PM"; break;
    }
  }
  return out;
}

std::optional<LocalDateTime> Locale::parse_general(std::string_view text) const {
  // -1 marks a field the pattern has not supplied; from_fields() refuses it, so an incomplete
  // pattern cannot yield a date.
  int year = -1, month = -1, day = -1, hour = -1, minute = -1, second = -1;
  bool twelve_hour = false;
  int pm = -1;
  std::size_t pos = 0;
  for (const Token& tok : tokens_) {
    bool ok = true;
    switch (tok.field) {
      case Field::Literal: ok = pos < text.size() && text[pos++] == tok.literal; break;
      case Field::Year4: ok = read_fixed(text, pos, 4, year); break;
      case Field::Month: ok = read_unpadded(text, pos, month); break;
      case Field::Month2: ok = read_fixed(text, pos, 2, month); break;
      case Field::Day: ok = read_unpadded(text, pos, day); break;
      case Field::Day2: ok = read_fixed(text, pos, 2, day); break;
      case Field::Hour24: ok = read_unpadded(text, pos, hour); break;
      case Field::Hour24_2: ok = read_fixed(text, pos, 2, hour); break;
      case Field::Hour12:
        twelve_hour = true;
        ok = read_unpadded(text, pos, hour);
        break;
      case Field::Hour12_2:
        twelve_hour = true;
        ok = read_fixed(text, pos, 2, hour);
        break;
      case Field::Minute2: ok = read_fixed(text, pos, 2, minute); break;
      case Field::Second2: ok = read_fixed(text, pos, 2, second); break;
      case Field::AmPm: {
        // Both characters must be present before either is read; toupper() lets "pm" match as well
        // as "PM".
        ok = pos + 2 <= text.size() && std::toupper(static_cast<unsigned char>(text[pos + 1])) == 'M';
        if (ok) {
          const int c = std::toupper(static_cast<unsigned char>(text[pos]));
          ok = c == 'A' || c == 'P';
          pm = c == 'P' ? 1 : 0;
          pos += 2;
        }
        break;
      }
    }
    if (!ok) return std::nullopt;
  }
  if (pos != text.size()) return std::nullopt;
  if (twelve_hour) {
    if (hour < 1 || hour > 12 || pm < 0) return std::nullopt;
    // The remainder turns 12 into 0 before the afternoon shift: 12 AM gives 0, 12 PM gives 12 and
    // 1 PM gives 13.
    hour = hour % 12 + (pm == 1 ? 12 : 0);
  }
  return LocalDateTime::from_fields(year, month, day, hour, minute, second);
}

}  // namespace eng
