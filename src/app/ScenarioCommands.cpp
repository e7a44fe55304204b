/*
 * Turns one line of a scenario into a ScenarioCommand. ScenarioCommands::read() splits off the
 * first word, finds its row in kRows, and lets that row's reader take the arguments one by one
 * from a ScenarioArguments. Lines starting with `expect` or `wait-until` go through
 * read_expectation(), which looks up a two-word row instead. The table also supplies the usage
 * texts and the lists in error messages, so a new command needs its kind, its row at the same
 * position and a reader. Bad input is thrown as a ScenarioLineError for the caller to catch.
 */
#include "app/ScenarioCommands.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "app/ScenarioParser.h"

namespace app {

namespace {

// Largest width or height in pixels that `screen` accepts; the error message quotes it too.
constexpr int kMaxScreenSide = 16384;

// The carriage return counts as a blank, so one left over from a CRLF line ending is trimmed away.
// A newline does not count, as the input is a single line.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Returns a narrower view of the same characters without copying, so the result lasts as long as
// the text it was cut from.
std::string_view trim(std::string_view s) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return s;
}

std::string quote_text(std::string_view s) { return "\"" + std::string(s) + "\""; }


// Walks the arguments of one line.
}  // namespace

// Each read drops what it took from the front of rest_, so a reader must ask for its arguments in
// the order they are written. Errors carry the usage text given at construction.
class ScenarioArguments {
 public:
  ScenarioArguments(std::string_view rest, std::string usage) : rest_(rest), usage_(std::move(usage)) {}

  // Looks ahead without taking anything, which lets a reader decide whether optional arguments
  // follow.
  [[nodiscard]] bool at_end() const { return trim(rest_).empty(); }

  // One word, or a double-quoted text; throws with `what` when there is none.
  std::string word(const char* what) {
    std::optional<std::string> w = try_word();
    if (!w) throw ScenarioLineError{"missing " + std::string(what) + "; write " + usage_};
    return *w;
  }

  // No value means the line has run out, while `""` gives an empty word, so callers that cannot
  // use an empty one must test for it. A quote matters just at the start of a word, and there is
  // no escape for a quote inside quotes. From `"Old Door" 3` this returns Old Door and leaves `
  // 3`.
  std::optional<std::string> try_word() {
    rest_ = trim(rest_);
    if (rest_.empty()) return std::nullopt;
    if (rest_.front() == '"') {
      const auto close = rest_.find('"', 1);
      if (close == std::string_view::npos) throw ScenarioLineError{"a quote opened here is never closed: " + std::string(rest_)};
      std::string w(rest_.substr(1, close - 1));
      rest_.remove_prefix(close + 1);
      // Refuses `"Door"3`, which would otherwise be read quietly as two arguments.
      if (!rest_.empty() && !is_space(rest_.front()))
        throw ScenarioLineError{"put a space after the closing quote of " + quote_text(w)};
      return w;
    }
    std::size_t n = 0;
    while (n < rest_.size() && !is_space(rest_[n])) ++n;
    std::string w(rest_.substr(0, n));
    rest_.remove_prefix(n);
    return w;
  }

  // The rest of the line as a TEXT argument; `present`: something was written (`""` counts).
  std::string text(bool& present) {
    // Takes everything that is left, blanks between words included, so TEXT has to be the last
    // argument and no end() is needed after it. Any quotes are still on the text here;
    // text_argument() deals with them.
    const std::string_view r = trim(rest_);
    rest_ = {};
    present = !r.empty();
    return ScenarioParser::text_argument(r);
  }
  std::string required_text(const char* what) {
    bool present = false;
    std::string t = text(present);
    // Tests whether something was written, not whether the text is empty: `""` passes, and readers
    // that need real text check again.
    if (!present) throw ScenarioLineError{"missing " + std::string(what) + "; write " + usage_};
    return t;
  }

  // The readers whose last argument is not a TEXT finish with this; without it, extra words on the
  // line would be ignored silently.
  void end() {
    const std::string_view r = trim(rest_);
    if (!r.empty()) throw ScenarioLineError{"unexpected " + quote_text(r) + " at the end; write " + usage_};
  }

 private:
  // A view into the caller's line, which must outlive this object. The usage text is an owned
  // copy, since callers pass temporaries.
  std::string_view rest_;
  std::string usage_;
};

namespace {

bool parse_bool(const std::string& w) {
  if (w == "true") return true;
  if (w == "false") return false;
  throw ScenarioLineError{"expected true or false, not " + quote_text(w)};
}

// The whole word must be used up, so "1.5x" fails although its start is a number. The finite test
// is needed because from_chars also reads "inf" and "nan".
double parse_number(const std::string& w, const char* what) {
  double v = 0.0;
  const char* b = w.data();
  const char* e = b + w.size();
  if (!w.empty() && *b == '+') ++b;  // from_chars takes no plus sign
  const auto r = std::from_chars(b, e, v);
  if (w.empty() || r.ec != std::errc{} || r.ptr != e || !std::isfinite(v))
    throw ScenarioLineError{std::string(what) + " must be a number, not " + quote_text(w)};
  return v;
}

// Two checks give two messages. A value above `max`, or one too long for 64 bits, is reported as
// out of range with the limit; "-5", "2.5" and "12x" fall through to the second check as not being
// whole numbers of 0 or more.
std::int64_t parse_count(const std::string& w, const char* what, std::int64_t max) {
  std::int64_t v = 0;
  const auto r = std::from_chars(w.data(), w.data() + w.size(), v);
  if (w.empty() || r.ec == std::errc::result_out_of_range || (r.ec == std::errc{} && r.ptr == w.data() + w.size() && v > max))
    throw ScenarioLineError{std::string(what) + " " + quote_text(w) + " is out of range (0 to " + std::to_string(max) + ")"};
  if (r.ec != std::errc{} || r.ptr != w.data() + w.size() || v < 0)
    throw ScenarioLineError{std::string(what) + " must be a whole number of 0 or more, not " + quote_text(w)};
  return v;
}

// Negative values are allowed here, unlike in parse_count(). from_chars reports 3000000000 as out
// of range for the 32-bit type, so no separate limit test is needed.
std::int32_t parse_int32(const std::string& w) {
  std::int32_t v = 0;
  const auto r = std::from_chars(w.data(), w.data() + w.size(), v);
  if (w.empty() || r.ec != std::errc{} || r.ptr != w.data() + w.size())
    throw ScenarioLineError{"an int VALUE must be a whole number from " + std::to_string(std::numeric_limits<std::int32_t>::min()) +
                    " to " + std::to_string(std::numeric_limits<std::int32_t>::max()) + ", not " + quote_text(w)};
  return v;
}

float parse_float_value(const std::string& w) {
  const double v = parse_number(w, "a float VALUE");
  // Compared while still a double, because converting a value beyond the float range is undefined
  // behaviour.
  if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
    throw ScenarioLineError{"a float VALUE must fit a float, not " + quote_text(w)};
  return static_cast<float>(v);
}

PrefType parse_pref_type(const std::string& w) {
  if (w == "int") return PrefType::Int;
  if (w == "float") return PrefType::Float;
  if (w == "string") return PrefType::String;
  throw ScenarioLineError{"the value type must be int, float or string, not " + quote_text(w)};
}

// "+90s", "-2h", "+3d", "+10" (seconds).
eng::LocalDateTime::Duration parse_shift(const std::string& w) {
  constexpr std::int64_t kMaxSeconds = 36500LL * 86400;  // a hundred years either way
  const char* why = "a clock shift is +N or -N with an optional unit s, m, h or d (\"+90s\", \"-2d\"), not ";
  // Requiring two characters guarantees that `digits` is not empty when its last character is read
  // below.
  if (w.size() < 2 || (w[0] != '+' && w[0] != '-')) throw ScenarioLineError{why + quote_text(w)};
  std::string digits = w.substr(1);
  std::int64_t unit = 1;
  // The unit letter is cut off so that just the number remains to be parsed; with no letter the
  // shift is in seconds.
  switch (digits.back()) {
    case 's': unit = 1; digits.pop_back(); break;
    case 'm': unit = 60; digits.pop_back(); break;
    case 'h': unit = 3600; digits.pop_back(); break;
    case 'd': unit = 86400; digits.pop_back(); break;
    default: break;
  }
  std::int64_t n = 0;
  const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // Catches "+s", which has no digits left once the unit is gone, and "+-5", where a second sign
  // makes the number negative.
  if (digits.empty() || r.ec != std::errc{} || r.ptr != digits.data() + digits.size() || n < 0)
    throw ScenarioLineError{why + quote_text(w)};
  // Dividing the limit instead of multiplying `n` avoids overflow on huge numbers. For days the
  // limit is 3153600000 / 86400 = 36500, so "+36500d" passes and "+36501d" does not.
  if (n > kMaxSeconds / unit) throw ScenarioLineError{"clock shift " + quote_text(w) + " is more than a hundred years"};
  // The sign is applied last: "-2h" becomes 2 * 3600 * -1 = -7200 seconds.
  const std::int64_t seconds = n * unit * (w[0] == '-' ? -1 : 1);
  return std::chrono::duration_cast<eng::LocalDateTime::Duration>(std::chrono::seconds(seconds));
}

std::int64_t frames_for_seconds(double seconds, const std::string& w) {
  if (seconds < 0) throw ScenarioLineError{"SECONDS must be 0 or more, not " + quote_text(w)};
  // Rounds to the nearest frame at 60 a second: 0.5 gives 30, 0.01 gives 0.6 and so 1, and 0.005
  // gives 0.3 and so 0. The limit is tested on the double, before the conversion to an integer.
  const double frames = std::round(seconds * 60.0);
  if (frames > static_cast<double>(ScenarioParser::kMaxFrames))
    throw ScenarioLineError{"wait " + quote_text(w) + " is longer than a day (" + std::to_string(ScenarioParser::kMaxFrames / 60) +
                    " seconds)"};
  return static_cast<std::int64_t>(frames);
}

// An optional number after the required words (a tolerance); `fallback` when none is written.
double optional_number(ScenarioArguments& a, const char* what, double fallback) {
  // A word that is written must be a valid number; the fallback stands in for a missing word, not
  // for a bad one.
  const std::optional<std::string> w = a.try_word();
  if (!w) return fallback;
  const double v = parse_number(*w, what);
  if (v < 0) throw ScenarioLineError{std::string(what) + " must be 0 or more, not " + quote_text(*w)};
  return v;
}

// [SECTION] Readers, one per command (or per shape of arguments that commands share).

void read_root(ScenarioArguments& a, ScenarioCommand& c) {
  c.path = a.word("DIR");
  a.end();
}

void read_platform(ScenarioArguments& a, ScenarioCommand& c) {
  const std::string p = a.word("the platform (android, ios or other)");
  const auto parsed = eng::parse_platform(p);
  if (!parsed) throw ScenarioLineError{"the platform must be android, ios or other, not " + quote_text(p)};
  c.platform = *parsed;
  a.end();
}

// Both forms of `clock`: a date and time, or a shift (+N / -N).
void read_clock(ScenarioArguments& a, ScenarioCommand& c) {
  // Both `clock` rows share this reader, and find() returns the first of them whichever form is
  // written. The reader therefore sets the kind itself, replacing the one set from the row; a
  // leading sign picks the shift.
  const std::string first = a.word("the date and time or a shift");
  if (!first.empty() && (first.front() == '+' || first.front() == '-')) {
    c.kind = CommandKind::ClockShift;
    c.shift = parse_shift(first);
    a.end();
    return;
  }
  c.kind = CommandKind::ClockSet;
  const std::string time = a.word("the time of day (HH:MM:SS)");
  a.end();
  std::string why;
  // Date and time are separate words joined again with one space, so extra blanks between them do
  // no harm.
  const auto when = eng::LocalDateTime::parse(first + " " + time, &why);
  if (!when)
    throw ScenarioLineError{"bad clock " + quote_text(first + " " + time) + ": " + why + "; write YYYY-MM-DD HH:MM:SS"};
  c.when = *when;
}

// `pref` and `expect pref`: TYPE KEY VALUE.
void read_pref(ScenarioArguments& a, ScenarioCommand& c) {
  // The text is kept for all three types, and the parsed value goes to int_value or number
  // besides: `int Coins 25` gives text "25" and int_value 25. VALUE runs to the end of the line,
  // so a string may hold blanks.
  c.pref = parse_pref_type(a.word("the value type (int, float or string)"));
  c.name = a.word("KEY");
  c.text = a.required_text("VALUE");
  if (c.pref == PrefType::Int) c.int_value = parse_int32(c.text);
  if (c.pref == PrefType::Float) c.number = parse_float_value(c.text);
}

void read_nothing(ScenarioArguments& a, ScenarioCommand&) { a.end(); }

void read_scene(ScenarioArguments& a, ScenarioCommand& c) {
  c.path = a.word("SCENE");
  a.end();
}

// `wait SECONDS` and `walk X Y SECONDS` run whole frames.
void read_seconds_as_frames(ScenarioArguments& a, ScenarioCommand& c) {
  // Keeps both forms: "0.5" leaves 0.5 in `number` and 30 frames in `count`. The word itself is
  // held on to for the error messages.
  const std::string w = a.word("SECONDS");
  c.number = parse_number(w, "SECONDS");
  c.count = frames_for_seconds(c.number, w);
  a.end();
}

void read_frames(ScenarioArguments& a, ScenarioCommand& c) {
  c.count = parse_count(a.word("N"), "N", ScenarioParser::kMaxFrames);
  a.end();
}

// click, tap, teleport, walk-to, look-at, expect on-screen: one PATH.
void read_path(ScenarioArguments& a, ScenarioCommand& c) {
  c.path = a.word("PATH");
  a.end();
}

void read_screen(ScenarioArguments& a, ScenarioCommand& c) {
  const std::string size = a.word("WIDTHxHEIGHT");
  const auto x = size.find('x');
  // Any fault in either side quotes the whole size, as one half alone would say little to the
  // person who wrote it.
  const auto side = [&](std::string_view digits) {
    int v = 0;
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (digits.empty() || r.ec != std::errc{} || r.ptr != digits.data() + digits.size() || v < 1 || v > kMaxScreenSide)
      throw ScenarioLineError{"the screen size is WIDTHxHEIGHT in pixels (1 to " + std::to_string(kMaxScreenSide) +
                              " each), e.g. 1280x720, not " + quote_text(size)};
    return v;
  };
  // Throws at once, because an empty side is refused. Without this, npos + 1 would wrap to 0 and
  // "720" would be read as 720x720.
  if (x == std::string::npos) (void)side("");
  c.width = side(std::string_view(size).substr(0, x));
  c.height = side(std::string_view(size).substr(x + 1));
  // Insets are all or nothing: once one is written, word() insists on all four, in the order left,
  // top, right, bottom.
  if (!a.at_end()) {
    for (float& edge : c.inset) {
      const double v = parse_number(a.word("the four safe-area insets (LEFT TOP RIGHT BOTTOM)"), "an inset");
      if (v < 0) throw ScenarioLineError{"a safe-area inset is 0 or more pixels"};
      edge = static_cast<float>(v);
    }
    // Opposite edges are added up and must leave at least part of the screen. On a width of 100,
    // left 60 and right 40 are refused, since 100 >= 100.
    if (c.inset[0] + c.inset[2] >= static_cast<float>(c.width) || c.inset[1] + c.inset[3] >= static_cast<float>(c.height))
      throw ScenarioLineError{"the safe-area insets leave nothing of the screen"};
  }
  a.end();
}

void read_slide(ScenarioArguments& a, ScenarioCommand& c) {
  c.path = a.word("PATH");
  c.number = parse_number(a.word("VALUE"), "VALUE");
  a.end();
}

void read_call(ScenarioArguments& a, ScenarioCommand& c) {
  c.path = a.word("PATH");
  c.behaviour = a.word("BEHAVIOUR");
  c.name = a.word("METHOD");
  // The argument is optional, and has_text tells a call without one from a call with `""`.
  c.text = a.text(c.has_text);
}

void read_aim(ScenarioArguments& a, ScenarioCommand& c) {
  c.path = a.word("PATH (or none)");
  // An empty path stands for `aim none` from here on.
  if (c.path == "none") c.path.clear();
  a.end();
}

// `activate` and `expect active`, `expect playing`: PATH true|false.
void read_path_flag(ScenarioArguments& a, ScenarioCommand& c) {
  c.path = a.word("PATH");
  c.flag = parse_bool(a.word("true or false"));
  a.end();
}

void read_walk(ScenarioArguments& a, ScenarioCommand& c) {
  c.x = parse_number(a.word("X (-1..1, right)"), "X");
  c.y = parse_number(a.word("Y (-1..1, forward)"), "Y");
  if (c.x < -1.0 || c.x > 1.0 || c.y < -1.0 || c.y > 1.0)
    throw ScenarioLineError{"walk X and Y run from -1 to 1, like the stick"};
  // Reads the last argument, fills `number` and `count`, and checks the end of the line, so
  // nothing may be read after it.
  read_seconds_as_frames(a, c);
}

void read_dump(ScenarioArguments& a, ScenarioCommand& c) {
  if (auto p = a.try_word()) c.path = *p;
  a.end();
}

void read_screenshot(ScenarioArguments& a, ScenarioCommand& c) {
  c.path = a.word("FILE");
  // word() lets a quoted empty name through, so it is refused here.
  if (c.path.empty()) throw ScenarioLineError{"screenshot needs a FILE name"};
  a.end();
}

void read_adnet(ScenarioArguments& a, ScenarioCommand& c) {
  c.name = a.word("what (latency, fail, close, click, init-error or unit-init-error)");
  if (c.name == "latency") {
    c.number = parse_number(a.word("SECONDS"), "SECONDS");
    if (c.number < 0) throw ScenarioLineError{"the latency cannot be negative"};
  } else if (c.name == "fail") {
    c.path = a.word("UNIT");
    c.text = a.word("N, always, nofill or off");
    // The word stays in `text` in each case, and `count` is set just when it is a number: "3"
    // gives both, "always" leaves `count` alone.
    if (c.text != "always" && c.text != "nofill" && c.text != "off") c.count = parse_count(c.text, "N", 1000000);
  } else if (c.name != "close" && c.name != "click" && c.name != "init-error" && c.name != "unit-init-error") {
    throw ScenarioLineError{"adnet " + quote_text(c.name) +
                            " is not known; write latency, fail, close, click, init-error or unit-init-error"};
  }
  // Reached by all the forms, so `close` or `click` with an extra word is an error.
  a.end();
}

void read_app(ScenarioArguments& a, ScenarioCommand& c) {
  c.name = a.word("what (background, foreground, low-memory, terminating or killed)");
  if (c.name != "background" && c.name != "foreground" && c.name != "low-memory" && c.name != "terminating" &&
      c.name != "killed")
    throw ScenarioLineError{"app " + quote_text(c.name) +
                            " is not known; write background, foreground, low-memory, terminating or killed"};
  a.end();
}

// `expect log` and `expect no-log`: a TEXT that is not empty (every line contains "").
void read_log_text(ScenarioArguments& a, ScenarioCommand& c) {
  c.text = a.required_text("TEXT");
  // The message depends on c.kind, which read_expectation() sets before it calls the reader.
  if (c.text.empty())
    throw ScenarioLineError{std::string(c.kind == CommandKind::ExpectLog ? "expect log" : "expect no-log") +
                            " needs a TEXT that is not empty (every line contains \"\")"};
}

void read_log_count(ScenarioArguments& a, ScenarioCommand& c) {
  // The number stands before the TEXT because the TEXT takes the rest of the line.
  c.count = parse_count(a.word("N"), "N", std::numeric_limits<std::int32_t>::max());
  c.text = a.required_text("TEXT");
  if (c.text.empty()) throw ScenarioLineError{"expect log-count needs a TEXT that is not empty"};
}

void read_enabled(ScenarioArguments& a, ScenarioCommand& c) {
  c.path = a.word("PATH");
  c.behaviour = a.word("BEHAVIOUR");
  c.flag = parse_bool(a.word("true or false"));
  a.end();
}

void read_key(ScenarioArguments& a, ScenarioCommand& c) {
  c.name = a.word("KEY");
  a.end();
}

void read_text(ScenarioArguments& a, ScenarioCommand& c) {
  c.path = a.word("PATH");
  // An empty text is a fair thing to expect here, unlike in the log expectations, so just a
  // missing one is refused.
  c.text = a.required_text("TEXT (write \"\" for an empty one)");
}

void read_tag(ScenarioArguments& a, ScenarioCommand& c) {
  c.path = a.word("PATH");
  c.text = a.required_text("TAG (quote it to keep blanks: \" Kichtan\")");
}

void read_field(ScenarioArguments& a, ScenarioCommand& c) {
  c.path = a.word("PATH");
  c.behaviour = a.word("BEHAVIOUR");
  c.name = a.word("FIELD");
  c.text = a.required_text("VALUE (write \"\" for an empty one)");
}

void read_scene_name(ScenarioArguments& a, ScenarioCommand& c) {
  c.path = a.word("NAME");
  a.end();
}

void read_timescale(ScenarioArguments& a, ScenarioCommand& c) {
  c.number = parse_number(a.word("VALUE"), "VALUE");
  a.end();
}

void read_position(ScenarioArguments& a, ScenarioCommand& c) {
  c.path = a.word("PATH");
  c.point[0] = parse_number(a.word("X"), "X");
  c.point[1] = parse_number(a.word("Y"), "Y");
  c.point[2] = parse_number(a.word("Z"), "Z");
  // Must come after all three coordinates: the first extra word is taken as the tolerance, and a
  // second one fails at end().
  c.tolerance = optional_number(a, "TOLERANCE", ScenarioParser::kPositionTolerance);
  a.end();
}

void read_yaw(ScenarioArguments& a, ScenarioCommand& c) {
  c.path = a.word("PATH");
  c.number = parse_number(a.word("DEGREES"), "DEGREES");
  c.tolerance = optional_number(a, "TOLERANCE", ScenarioParser::kYawTolerance);
  a.end();
}

void read_state(ScenarioArguments& a, ScenarioCommand& c) {
  c.path = a.word("PATH");
  c.name = a.word("STATE");
  a.end();
}

void read_parameter(ScenarioArguments& a, ScenarioCommand& c) {
  c.path = a.word("PATH");
  c.name = a.word("NAME");
  c.flag = parse_bool(a.word("true or false"));
  a.end();
}

void read_plays(ScenarioArguments& a, ScenarioCommand& c) {
  c.path = a.word("PATH");
  c.count = parse_count(a.word("N"), "N", std::numeric_limits<std::int32_t>::max());
  a.end();
}

void read_near(ScenarioArguments& a, ScenarioCommand& c) {
  c.path = a.word("PATH");
  const std::string w = a.word("DISTANCE");
  c.number = parse_number(w, "DISTANCE");
  // The word is kept apart from the number so that the message can show it as it was written.
  if (c.number <= 0) throw ScenarioLineError{"DISTANCE must be more than 0, not " + quote_text(w)};
  a.end();
}

// [SECTION] The table: one row per kind, in the order of CommandKind.

using K = CommandKind;
// The order matters beyond the enum: find() returns the first row with the given words, and
// command_list() relies on rows with the same first word standing together. For expectations the
// words hold both parts, as in "expect log".
constexpr ScenarioCommandRow kRows[] = {
    {K::Root, "root", "root DIR", read_root},
    {K::Platform, "platform", "platform android|ios|other", read_platform},
    {K::ClockSet, "clock", "clock YYYY-MM-DD HH:MM:SS", read_clock},
    {K::ClockShift, "clock", "clock +N[s|m|h|d]", read_clock},
    {K::Pref, "pref", "pref int|float|string KEY VALUE", read_pref},
    {K::Boot, "boot", "boot", read_nothing},
    {K::Load, "load", "load SCENE", read_scene},
    {K::Wait, "wait", "wait SECONDS", read_seconds_as_frames},
    {K::Frames, "frames", "frames N", read_frames},
    {K::Click, "click", "click PATH", read_path},
    {K::Tap, "tap", "tap PATH", read_path},
    {K::Back, "back", "back", read_nothing},
    {K::ScreenSize, "screen", "screen WIDTHxHEIGHT [LEFT TOP RIGHT BOTTOM]", read_screen},
    {K::Slide, "slide", "slide PATH VALUE", read_slide},
    {K::Call, "call", "call PATH BEHAVIOUR METHOD [ARG]", read_call},
    {K::Aim, "aim", "aim PATH or aim none", read_aim},
    {K::Teleport, "teleport", "teleport PATH", read_path},
    {K::Activate, "activate", "activate PATH true|false", read_path_flag},
    {K::Walk, "walk", "walk X Y SECONDS", read_walk},
    {K::WalkTo, "walk-to", "walk-to PATH", read_path},
    {K::LookAt, "look-at", "look-at PATH", read_path},
    {K::ExpectLog, "expect log", "expect log TEXT", read_log_text},
    {K::ExpectNoLog, "expect no-log", "expect no-log TEXT", read_log_text},
    {K::ExpectLogCount, "expect log-count", "expect log-count N TEXT", read_log_count},
    {K::ExpectActive, "expect active", "expect active PATH true|false", read_path_flag},
    {K::ExpectEnabled, "expect enabled", "expect enabled PATH BEHAVIOUR true|false", read_enabled},
    {K::ExpectPref, "expect pref", "expect pref int|float|string KEY VALUE", read_pref},
    {K::ExpectPrefAbsent, "expect pref-absent", "expect pref-absent KEY", read_key},
    {K::ExpectText, "expect text", "expect text PATH TEXT", read_text},
    {K::ExpectTag, "expect tag", "expect tag PATH TAG", read_tag},
    {K::ExpectField, "expect field", "expect field PATH BEHAVIOUR FIELD VALUE", read_field},
    {K::ExpectScene, "expect scene", "expect scene NAME", read_scene_name},
    {K::ExpectTimescale, "expect timescale", "expect timescale VALUE", read_timescale},
    {K::ExpectPosition, "expect position", "expect position PATH X Y Z [TOLERANCE]", read_position},
    {K::ExpectYaw, "expect yaw", "expect yaw PATH DEGREES [TOLERANCE]", read_yaw},
    {K::ExpectState, "expect state", "expect state PATH STATE", read_state},
    {K::ExpectParameter, "expect parameter", "expect parameter PATH NAME true|false", read_parameter},
    {K::ExpectPlaying, "expect playing", "expect playing PATH true|false", read_path_flag},
    {K::ExpectPlays, "expect plays", "expect plays PATH N", read_plays},
    {K::ExpectOnScreen, "expect on-screen", "expect on-screen PATH", read_path},
    {K::ExpectNear, "expect near", "expect near PATH DISTANCE", read_near},
    {K::Dump, "dump", "dump [PATH]", read_dump},
    {K::Screenshot, "screenshot", "screenshot FILE", read_screenshot},
    {K::App, "app", "app background|foreground|low-memory|terminating|killed", read_app},
    {K::AdNet, "adnet",
     "adnet latency SECONDS | adnet fail UNIT N|always|nofill|off | adnet close | adnet click | adnet init-error | "
     "adnet unit-init-error",
     read_adnet},
};

// Row i is kind i, and the last kind has the last row: a kind without a row does not build.
constexpr bool rows_follow_the_kinds() {
  // Compares just the rows that exist, so a table that lacks its last row would still pass; the
  // length check below catches that.
  for (std::size_t i = 0; i < std::size(kRows); ++i)
    if (static_cast<std::size_t>(kRows[i].kind) != i) return false;
  return true;
}
static_assert(rows_follow_the_kinds(), "kRows holds one row per CommandKind, in the enum's order");
static_assert(std::size(kRows) == static_cast<std::size_t>(CommandKind::AdNet) + 1,
              "a CommandKind after AdNet needs its row (and AdNet stays last)");

constexpr std::string_view kExpect = "expect";

bool is_expect_row(const ScenarioCommandRow& r) {
  // Includes the space after the word, so a command that merely began with the same letters would
  // not count as an expectation.
  return r.words.size() > kExpect.size() && r.words.substr(0, kExpect.size() + 1) == "expect ";
}

// "log, no-log, ...": the expectations' words after `expect`.
std::string expectation_list() {
  std::string out;
  for (const ScenarioCommandRow& r : kRows) {
    if (!is_expect_row(r)) continue;
    if (!out.empty()) out += ", ";
    // Cuts off "expect" and its space, seven characters: "expect no-log" is listed as "no-log".
    out += r.words.substr(kExpect.size() + 1);
  }
  return out;
}

// "root, platform, clock, ...": each first word once, wait-until after expect.
std::string command_list() {
  std::string out;
  std::string last;
  for (const ScenarioCommandRow& r : kRows) {
    const std::string first(r.words.substr(0, r.words.find(' ')));
    // Comparing with the previous word is enough to drop repeats, as rows with the same first word
    // are neighbours.
    if (first == last) continue;
    if (!out.empty()) out += ", ";
    out += first;
    // wait-until has no row of its own, so it is added by hand where the `expect` rows start.
    if (first == kExpect) out += ", " + std::string(ScenarioCommands::kWaitUntil);
    last = first;
  }
  return out;
}

// After `expect` or `wait-until`: which expectation, then its arguments. `command` names the verb.
void read_expectation(ScenarioArguments& a, ScenarioCommand& c, const std::string& command) {
  // Shared by both verbs: the word after the verb is looked up as "expect" plus that word, so each
  // expectation also works as a wait condition. The kind has to be set before the reader runs,
  // because read_log_text() looks at it.
  const std::optional<std::string> what = a.try_word();
  if (!what) throw ScenarioLineError{command + " what? one of: " + expectation_list()};
  const ScenarioCommandRow* row = ScenarioCommands::find(std::string(kExpect) + " " + *what);
  if (row == nullptr)
    throw ScenarioLineError{"unknown expectation " + quote_text(*what) + "; " + command + " one of: " + expectation_list()};
  c.kind = row->kind;
  row->read(a, c);
}

// "5s", "0.5s": a wait-until TIMEOUT (the unit keeps it apart from the condition's own numbers).
std::optional<double> timeout_word(std::string_view w) {
  if (w.size() < 2 || w.back() != 's') return std::nullopt;
  const std::string_view digits = w.substr(0, w.size() - 1);
  // Allows just digits and dots, so "-1s" and "1e3s" are not timeouts and stay part of the
  // condition. Words such as "1.2.3s" pass this test and are refused below, where the number does
  // not reach the end.
  if (digits.find_first_not_of("0123456789.") != std::string_view::npos) return std::nullopt;
  double v = 0.0;
  const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  if (r.ec != std::errc{} || r.ptr != digits.data() + digits.size()) return std::nullopt;
  return v;
}

// `wait-until CONDITION [Ns]`: the last word, when it is a number of seconds with its `s`, is the
// timeout; the rest is read as an expectation.
void read_wait_until(std::string_view rest, ScenarioCommand& c) {
  rest = trim(rest);
  c.timeout = ScenarioParser::kWaitUntilSeconds;
  // For `log door opened 5s` the last word gives a timeout of 5 and leaves `log door opened`. A
  // text that really ends in such a word has to be quoted: in `log "wait 5s"` the last word ends
  // in a quote, not an s, and is left alone.
  const auto space = rest.find_last_of(" \t");
  if (space != std::string_view::npos) {
    if (const auto t = timeout_word(rest.substr(space + 1))) {
      // A word that has the form of a timeout but a value out of bounds is an error; it is not put
      // back into the condition.
      if (*t <= 0 || *t > static_cast<double>(ScenarioParser::kMaxFrames / 60))
        throw ScenarioLineError{"TIMEOUT must be more than 0 and at most a day, not " + quote_text(rest.substr(space + 1))};
      c.timeout = *t;
      rest = trim(rest.substr(0, space));
    }
  }
  // The usage of the condition's own expectation, as written after wait-until.
  std::size_t m = 0;
  while (m < rest.size() && !is_space(rest[m])) ++m;
  const std::string usage = ScenarioCommands::usage(std::string(kExpect) + " " + std::string(rest.substr(0, m)));
  // Error messages show the condition as it is written here: "expect log TEXT" becomes "wait-until
  // log TEXT [Ns]". An unknown condition has no usage, so the general form is shown.
  ScenarioArguments a(rest, usage.empty() ? "wait-until CONDITION [Ns]"
                                          : "wait-until " + usage.substr(kExpect.size() + 1) + " [Ns]");
  read_expectation(a, c, std::string(ScenarioCommands::kWaitUntil));
  // The kind stays that of the expectation, so this flag is what sets a wait apart from an
  // immediate check.
  c.wait_until = true;
}

}  // namespace

std::span<const ScenarioCommandRow> ScenarioCommands::rows() noexcept { return kRows; }

// The words must match a row in full, so "expect" alone finds nothing. For "clock" the result is
// the ClockSet row, and read_clock() corrects the kind.
const ScenarioCommandRow* ScenarioCommands::find(std::string_view words) noexcept {
  for (const ScenarioCommandRow& r : kRows)
    if (r.words == words) return &r;
  return nullptr;
}

// Joins the usages of all rows with these words: "clock" gives both of its forms with " or "
// between them. Unknown words give an empty text, which read_wait_until() relies on.
std::string ScenarioCommands::usage(std::string_view words) {
  if (words == kWaitUntil) return std::string(kWaitUntilUsage);
  std::string out;
  for (const ScenarioCommandRow& r : kRows) {
    if (r.words != words) continue;
    if (!out.empty()) out += " or ";
    out += r.usage;
  }
  return out;
}

// The line must start with its command, since a leading blank would give an empty command word and
// an error. For `wait 0.5` the command is "wait", the rest " 0.5", and its reader leaves 0.5 in
// `number` and 30 in `count`.
ScenarioCommand ScenarioCommands::read(std::string_view line, int number) {
  ScenarioCommand c;
  c.line = number;
  c.source = std::string(line);
  std::size_t n = 0;
  while (n < line.size() && !is_space(line[n])) ++n;
  const std::string command(line.substr(0, n));
  const std::string_view rest = line.substr(n);

  // Handled before the table lookup, as it has no row there.
  if (command == kWaitUntil) {
    read_wait_until(rest, c);
    return c;
  }
  // Needs its own branch because no row is called just "expect". A bare `expect` gets the list of
  // expectations as its error, not "unknown command".
  if (command == kExpect) {
    // The usage text depends on the second word.
    const std::string_view r = trim(rest);
    std::size_t m = 0;
    while (m < r.size() && !is_space(r[m])) ++m;
    ScenarioArguments a(rest, usage(command + " " + std::string(r.substr(0, m))));
    read_expectation(a, c, command);
    return c;
  }
  const ScenarioCommandRow* row = find(command);
  if (row == nullptr) throw ScenarioLineError{"unknown command " + quote_text(command) + "; the commands are " + command_list()};
  ScenarioArguments a(rest, usage(command));
  // Set before the reader runs, since read_clock() may replace it.
  c.kind = row->kind;
  row->read(a, c);
  return c;
}

// Uses the kind as an index, which holds because the rows follow the enum's order. A value beyond
// the table gives false.
bool is_expectation(CommandKind kind) noexcept {
  const auto i = static_cast<std::size_t>(kind);
  return i < std::size(kRows) && is_expect_row(kRows[i]);
}

// Gives the same words that parse_pref_type() accepts. The "?" is reached just by a value outside
// the enum.
const char* pref_type_name(PrefType type) noexcept {
  switch (type) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::String: return "string";
  }
  return "?";
}

}  // namespace app
