/*
 * Turns scenario text into a list of typed commands plus a list of errors with line numbers. The
 * text is split into lines, comments are stripped, and each remaining line goes to a parser that
 * picks a branch by its first word and pulls arguments through a cursor. Any bad argument throws a
 * small internal error, which the line loop catches and records, so one pass reports many
 * mistakes. Rules that span lines, such as the place of root and platform, are checked in that
 * loop. Nothing is executed here, and values are converted up front so that a typing mistake shows
 * before a run starts.
 */
#include "app/ScenarioParser.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

namespace app {

namespace {

constexpr int kMaxScreenSide = 16384;

// Carriage return counts as a blank, so lines ending in CR LF parse like those ending in LF. The
// line feed is absent because lines are split on it beforehand.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return s;
}

std::string quote_text(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A bad line: thrown inside the parser only, caught per line.
struct LineError {
  std::string reason;
};

// Walks the arguments of one line.
class Cursor {
 public:
  // The cursor keeps a view into the caller's line, which must outlive it; the usage text is
  // copied and closes its error messages.
  Cursor(std::string_view rest, std::string usage) : rest_(rest), usage_(std::move(usage)) {}

  // Looks ahead without consuming anything, so it can decide whether optional arguments follow.
  [[nodiscard]] bool at_end() const { return trim(rest_).empty(); }

  // One word, or a double-quoted text; throws with `what` when there is none.
  std::string word(const char* what) {
    std::optional<std::string> w = try_word();
    if (!w) throw LineError{"missing " + std::string(what) + "; write " + usage_};
    return *w;
  }

  // Returns nullopt only at the end of the line; a quoted empty text is a word of its own, so
  // callers that need content must check for emptiness themselves. Malformed quoting throws
  // instead.
  std::optional<std::string> try_word() {
    rest_ = trim(rest_);
    if (rest_.empty()) return std::nullopt;
    if (rest_.front() == '"') {
      // Searching from index 1 skips the opening quote. In "a b" with its quotes, the closing one
      // is at 4, so three characters are taken from 1 and five are removed. There is no escape, so
      // a quoted word cannot contain a quote.
      const auto close = rest_.find('"', 1);
      if (close == std::string_view::npos) throw LineError{"a quote opened here is never closed: " + std::string(rest_)};
      std::string w(rest_.substr(1, close - 1));
      rest_.remove_prefix(close + 1);
      // Text glued to a closing quote is refused; otherwise it would quietly be read as the next
      // argument.
      if (!rest_.empty() && !is_space(rest_.front()))
        throw LineError{"put a space after the closing quote of " + quote_text(w)};
      return w;
    }
    // An unquoted word runs to the next blank; a quote in the middle of it is an ordinary
    // character.
    std::size_t n = 0;
    while (n < rest_.size() && !is_space(rest_[n])) ++n;
    std::string w(rest_.substr(0, n));
    rest_.remove_prefix(n);
    return w;
  }

  // The rest of the line as a TEXT argument; `present`: something was written (`""` counts).
  std::string text(bool& present) {
    // Takes everything that is left, blanks and further words included, so a TEXT must be the last
    // argument and no call to end() is needed after it.
    const std::string_view r = trim(rest_);
    rest_ = {};
    present = !r.empty();
    return ScenarioParser::text_argument(r);
  }
  // Fails only when nothing was written. A written pair of quotes passes as an empty text, and
  // commands for which that makes no sense reject it themselves.
  std::string required_text(const char* what) {
    bool present = false;
    std::string t = text(present);
    if (!present) throw LineError{"missing " + std::string(what) + "; write " + usage_};
    return t;
  }

  // Called once the fixed arguments are read, so a surplus word becomes an error instead of being
  // ignored.
  void end() {
    const std::string_view r = trim(rest_);
    if (!r.empty()) throw LineError{"unexpected " + quote_text(r) + " at the end; write " + usage_};
  }

 private:
  std::string_view rest_;
  std::string usage_;
};

bool parse_bool(const std::string& w) {
  if (w == "true") return true;
  if (w == "false") return false;
  throw LineError{"expected true or false, not " + quote_text(w)};
}

double parse_number(const std::string& w, const char* what) {
  double v = 0.0;
  const char* b = w.data();
  const char* e = b + w.size();
  if (!w.empty() && *b == '+') ++b;  // from_chars takes no plus sign
  const auto r = std::from_chars(b, e, v);
  // The whole word must be used up, so 1.5x is refused. The finite check is needed because
  // from_chars also accepts inf and nan.
  if (w.empty() || r.ec != std::errc{} || r.ptr != e || !std::isfinite(v))
    throw LineError{std::string(what) + " must be a number, not " + quote_text(w)};
  return v;
}

std::int64_t parse_count(const std::string& w, const char* what, std::int64_t max) {
  std::int64_t v = 0;
  const auto r = std::from_chars(w.data(), w.data() + w.size(), v);
  // The range message is tested first, so a number too long for 64 bits gets it as well. With a
  // maximum of 100, "101" is out of range, while "1x" and "-5" fall to the second check and are
  // told to be whole numbers of 0 or more.
  if (w.empty() || r.ec == std::errc::result_out_of_range || (r.ec == std::errc{} && r.ptr == w.data() + w.size() && v > max))
    throw LineError{std::string(what) + " " + quote_text(w) + " is out of range (0 to " + std::to_string(max) + ")"};
  if (r.ec != std::errc{} || r.ptr != w.data() + w.size() || v < 0)
    throw LineError{std::string(what) + " must be a whole number of 0 or more, not " + quote_text(w)};
  return v;
}

std::int32_t parse_int32(const std::string& w) {
  std::int32_t v = 0;
  // Parsing straight into 32 bits lets from_chars report overflow. Unlike a float VALUE, an int
  // with a leading plus sign is refused.
  const auto r = std::from_chars(w.data(), w.data() + w.size(), v);
  if (w.empty() || r.ec != std::errc{} || r.ptr != w.data() + w.size())
    throw LineError{"an int VALUE must be a whole number from " + std::to_string(std::numeric_limits<std::int32_t>::min()) +
                    " to " + std::to_string(std::numeric_limits<std::int32_t>::max()) + ", not " + quote_text(w)};
  return v;
}

float parse_float_value(const std::string& w) {
  const double v = parse_number(w, "a float VALUE");
  // Checked while still a double, because converting a value beyond the float range is undefined
  // behaviour.
  if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
    throw LineError{"a float VALUE must fit a float, not " + quote_text(w)};
  return static_cast<float>(v);
}

PrefType parse_pref_type(const std::string& w) {
  if (w == "int") return PrefType::Int;
  if (w == "float") return PrefType::Float;
  if (w == "string") return PrefType::String;
  throw LineError{"the value type must be int, float or string, not " + quote_text(w)};
}

// "+90s", "-2h", "+3d", "+10" (seconds).
eng::LocalDateTime::Duration parse_shift(const std::string& w) {
  constexpr std::int64_t kMaxSeconds = 36500LL * 86400;  // a hundred years either way
  const char* why = "a clock shift is +N or -N with an optional unit s, m, h or d (\"+90s\", \"-2d\"), not ";
  // The sign is required, as it is what tells a shift from a date. At least one character follows
  // it, so taking the last one below is valid.
  if (w.size() < 2 || (w[0] != '+' && w[0] != '-')) throw LineError{why + quote_text(w)};
  std::string digits = w.substr(1);
  std::int64_t unit = 1;
  // The unit letter is cut off and the rest must be digits. "+90" has no letter and counts as
  // seconds; "+s" leaves nothing and is refused below.
  switch (digits.back()) {
    case 's': unit = 1; digits.pop_back(); break;
    case 'm': unit = 60; digits.pop_back(); break;
    case 'h': unit = 3600; digits.pop_back(); break;
    case 'd': unit = 86400; digits.pop_back(); break;
    default: break;
  }
  std::int64_t n = 0;
  const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // from_chars accepts a minus sign of its own, so the n < 0 test is what refuses "+-5".
  if (digits.empty() || r.ec != std::errc{} || r.ptr != digits.data() + digits.size() || n < 0)
    throw LineError{why + quote_text(w)};
  // Dividing the limit instead of multiplying n avoids overflow: for days the limit becomes 36500.
  // Past this check n times the unit fits easily, and "-2h" gives -7200 seconds.
  if (n > kMaxSeconds / unit) throw LineError{"clock shift " + quote_text(w) + " is more than a hundred years"};
  const std::int64_t seconds = n * unit * (w[0] == '-' ? -1 : 1);
  return std::chrono::duration_cast<eng::LocalDateTime::Duration>(std::chrono::seconds(seconds));
}

std::int64_t frames_for_seconds(double seconds, const std::string& w) {
  if (seconds < 0) throw LineError{"SECONDS must be 0 or more, not " + quote_text(w)};
  // Rounds to the nearest frame at 60 per second: 0.5 gives 30, 0.01 gives 1 and 0.004 gives 0.
  // The limit is compared as a double, before the cast, since a huge value would not fit the
  // integer.
  const double frames = std::round(seconds * 60.0);
  if (frames > static_cast<double>(ScenarioParser::kMaxFrames))
    throw LineError{"wait " + quote_text(w) + " is longer than a day (" + std::to_string(ScenarioParser::kMaxFrames / 60) +
                    " seconds)"};
  return static_cast<std::int64_t>(frames);
}

// Declared ahead because the wait-until parser needs the usage table, which is defined after it.
const char* usage_of(std::string_view command);

// Shown in error messages only; it has to be kept in step by hand with the branches of
// parse_expect.
constexpr const char* kExpectations =
    "log, no-log, log-count, active, enabled, pref, pref-absent, text, tag, field, scene, timescale, position, yaw, "
    "state, parameter, playing, plays, on-screen, near";

// An optional number after the required words (a tolerance); `fallback` when none is written.
double optional_number(Cursor& a, const char* what, double fallback) {
  // Nothing written gives the fallback, but a written word must be a valid number of 0 or more; it
  // is not skipped over when it fails to parse.
  const std::optional<std::string> w = a.try_word();
  if (!w) return fallback;
  const double v = parse_number(*w, what);
  if (v < 0) throw LineError{std::string(what) + " must be 0 or more, not " + quote_text(*w)};
  return v;
}

// `command` names the line's verb for messages: "expect" or "wait-until".
void parse_expect(Cursor& top, ScenarioCommand& c, const std::string& command) {
  // Each branch sets the kind, fills the fields that kind uses and returns. Branches with a fixed
  // number of words close with end(); those that finish with a free text have already taken the
  // whole rest of the line.
  const std::optional<std::string> what = top.try_word();
  if (!what) throw LineError{command + " what? one of: " + kExpectations};
  const std::string& k = *what;
  if (k == "log" || k == "no-log") {
    c.kind = k == "log" ? CommandKind::ExpectLog : CommandKind::ExpectNoLog;
    c.text = top.required_text("TEXT");
    // An empty text would match each log line, so the expectation would say nothing about the log.
    if (c.text.empty()) throw LineError{"expect " + k + " needs a TEXT that is not empty (every line contains \"\")"};
    return;
  }
  if (k == "log-count") {
    c.kind = CommandKind::ExpectLogCount;
    c.count = parse_count(top.word("N"), "N", std::numeric_limits<std::int32_t>::max());
    c.text = top.required_text("TEXT");
    if (c.text.empty()) throw LineError{"expect log-count needs a TEXT that is not empty"};
    return;
  }
  if (k == "active") {
    c.kind = CommandKind::ExpectActive;
    c.path = top.word("PATH");
    c.flag = parse_bool(top.word("true or false"));
    top.end();
    return;
  }
  if (k == "enabled") {
    c.kind = CommandKind::ExpectEnabled;
    c.path = top.word("PATH");
    c.behaviour = top.word("BEHAVIOUR");
    c.flag = parse_bool(top.word("true or false"));
    top.end();
    return;
  }
  if (k == "pref") {
    c.kind = CommandKind::ExpectPref;
    c.pref = parse_pref_type(top.word("the value type (int, float or string)"));
    c.name = top.word("KEY");
    c.text = top.required_text("VALUE");
    // The value is kept as written in the text and also converted here, so a wrong number fails at
    // parse time. "pref int Lives 3" ends with text "3" and int_value 3.
    if (c.pref == PrefType::Int) c.int_value = parse_int32(c.text);
    if (c.pref == PrefType::Float) c.number = parse_float_value(c.text);
    return;
  }
  if (k == "pref-absent") {
    c.kind = CommandKind::ExpectPrefAbsent;
    c.name = top.word("KEY");
    top.end();
    return;
  }
  if (k == "text") {
    c.kind = CommandKind::ExpectText;
    c.path = top.word("PATH");
    // An empty value is allowed here when written as two quotes, so a scenario can check that a
    // label is blank.
    c.text = top.required_text("TEXT (write \"\" for an empty one)");
    return;
  }
  if (k == "tag") {
    c.kind = CommandKind::ExpectTag;
    c.path = top.word("PATH");
    c.text = top.required_text("TAG (quote it to keep blanks: \" Kichtan\")");
    return;
  }
  if (k == "field") {
    c.kind = CommandKind::ExpectField;
    c.path = top.word("PATH");
    c.behaviour = top.word("BEHAVIOUR");
    c.name = top.word("FIELD");
    c.text = top.required_text("VALUE (write \"\" for an empty one)");
    return;
  }
  if (k == "scene") {
    c.kind = CommandKind::ExpectScene;
    c.path = top.word("NAME");
    top.end();
    return;
  }
  if (k == "on-screen") {
    c.kind = CommandKind::ExpectOnScreen;
    c.path = top.word("PATH");
    top.end();
    return;
  }
  if (k == "timescale") {
    c.kind = CommandKind::ExpectTimescale;
    c.number = parse_number(top.word("VALUE"), "VALUE");
    top.end();
    return;
  }
  if (k == "position") {
    c.kind = CommandKind::ExpectPosition;
    c.path = top.word("PATH");
    c.point[0] = parse_number(top.word("X"), "X");
    c.point[1] = parse_number(top.word("Y"), "Y");
    c.point[2] = parse_number(top.word("Z"), "Z");
    c.tolerance = optional_number(top, "TOLERANCE", ScenarioParser::kPositionTolerance);
    top.end();
    return;
  }
  if (k == "yaw") {
    c.kind = CommandKind::ExpectYaw;
    c.path = top.word("PATH");
    c.number = parse_number(top.word("DEGREES"), "DEGREES");
    c.tolerance = optional_number(top, "TOLERANCE", ScenarioParser::kYawTolerance);
    top.end();
    return;
  }
  if (k == "state") {
    c.kind = CommandKind::ExpectState;
    c.path = top.word("PATH");
    c.name = top.word("STATE");
    top.end();
    return;
  }
  if (k == "parameter") {
    c.kind = CommandKind::ExpectParameter;
    c.path = top.word("PATH");
    c.name = top.word("NAME");
    c.flag = parse_bool(top.word("true or false"));
    top.end();
    return;
  }
  if (k == "playing") {
    c.kind = CommandKind::ExpectPlaying;
    c.path = top.word("PATH");
    c.flag = parse_bool(top.word("true or false"));
    top.end();
    return;
  }
  if (k == "plays") {
    c.kind = CommandKind::ExpectPlays;
    c.path = top.word("PATH");
    c.count = parse_count(top.word("N"), "N", std::numeric_limits<std::int32_t>::max());
    top.end();
    return;
  }
  if (k == "near") {
    c.kind = CommandKind::ExpectNear;
    c.path = top.word("PATH");
    const std::string w = top.word("DISTANCE");
    c.number = parse_number(w, "DISTANCE");
    // Zero is refused as well as negative numbers: nearness needs some room. The word was kept
    // aside so the message can quote it as written.
    if (c.number <= 0) throw LineError{"DISTANCE must be more than 0, not " + quote_text(w)};
    top.end();
    return;
  }
  // Reached when no branch matched. The caller's verb is put in the message, so a wait-until line
  // is not told to write expect.
  throw LineError{"unknown expectation " + quote_text(k) + "; " + command + " one of: " + kExpectations};
}

// "5s", "0.5s": a wait-until TIMEOUT (the unit keeps it apart from the condition's own numbers).
std::optional<double> timeout_word(std::string_view w) {
  if (w.size() < 2 || w.back() != 's') return std::nullopt;
  const std::string_view digits = w.substr(0, w.size() - 1);
  // Restricting the characters keeps words that merely end in s, such as "doors", as part of the
  // condition. It also shuts out forms from_chars would take, such as 1e3, inf or a minus sign.
  if (digits.find_first_not_of("0123456789.") != std::string_view::npos) return std::nullopt;
  double v = 0.0;
  const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  if (r.ec != std::errc{} || r.ptr != digits.data() + digits.size()) return std::nullopt;
  return v;
}

// `wait-until CONDITION [Ns]`: the last word, when it is a number of seconds with its `s`, is the
// timeout; the rest is read as an expectation.
void parse_wait_until(std::string_view rest, ScenarioCommand& c) {
  rest = trim(rest);
  c.timeout = ScenarioParser::kWaitUntilSeconds;
  // Only the last blank-separated word can be a timeout. In: log "took 5s", that word ends with a
  // quote, so it stays text; without the quotes, 5s would be taken as the timeout.
  const auto space = rest.find_last_of(" \t");
  if (space != std::string_view::npos) {
    if (const auto t = timeout_word(rest.substr(space + 1))) {
      // A word shaped like a timeout but out of range is an error, not part of the condition: "0s"
      // fails here.
      if (*t <= 0 || *t > static_cast<double>(ScenarioParser::kMaxFrames / 60))
        throw LineError{"TIMEOUT must be more than 0 and at most a day, not " + quote_text(rest.substr(space + 1))};
      c.timeout = *t;
      rest = trim(rest.substr(0, space));
    }
  }
  // The usage of the condition's own expectation, as written after wait-until.
  std::size_t m = 0;
  while (m < rest.size() && !is_space(rest[m])) ++m;
  // Looks up the matching expect usage and swaps the verb: for "near Door 2" the table gives
  // "expect near PATH DISTANCE", shown as "wait-until near PATH DISTANCE [Ns]". An unknown
  // condition finds nothing and gets the general form.
  const std::string usage = std::string(usage_of("expect " + std::string(rest.substr(0, m))));
  Cursor a(rest, usage.empty() ? "wait-until CONDITION [Ns]"
                               : "wait-until " + usage.substr(std::string("expect ").size()) + " [Ns]");
  parse_expect(a, c, "wait-until");
  // The kind stays that of the expectation; this flag alone marks the line as waiting. A
  // wait-until therefore also counts as an expectation in expectation_count.
  c.wait_until = true;
}

// The returned pointer refers to a string literal, so it stays valid after the argument, often a
// temporary, is gone. An unknown command gives an empty string, not null.
const char* usage_of(std::string_view command) {
  struct Usage {
    const char* command;
    const char* usage;
  };
  // Keys are the first word, or "expect" plus the second word. A new command or expectation needs
  // a row here, or its errors end with an empty usage.
  static constexpr Usage kUsages[] = {
      {"root", "root DIR"},
      {"platform", "platform android|ios|other"},
      {"clock", "clock YYYY-MM-DD HH:MM:SS or clock +N[s|m|h|d]"},
      {"pref", "pref int|float|string KEY VALUE"},
      {"boot", "boot"},
      {"load", "load SCENE"},
      {"wait", "wait SECONDS"},
      {"frames", "frames N"},
      {"click", "click PATH"},
      {"tap", "tap PATH"},
      {"back", "back"},
      {"screen", "screen WIDTHxHEIGHT [LEFT TOP RIGHT BOTTOM]"},
      {"slide", "slide PATH VALUE"},
      {"call", "call PATH BEHAVIOUR METHOD [ARG]"},
      {"aim", "aim PATH or aim none"},
      {"teleport", "teleport PATH"},
      {"activate", "activate PATH true|false"},
      {"walk", "walk X Y SECONDS"},
      {"expect tag", "expect tag PATH TAG"},
      {"expect active", "expect active PATH true|false"},
      {"expect enabled", "expect enabled PATH BEHAVIOUR true|false"},
      {"expect pref", "expect pref int|float|string KEY VALUE"},
      {"expect pref-absent", "expect pref-absent KEY"},
      {"expect text", "expect text PATH TEXT"},
      {"expect field", "expect field PATH BEHAVIOUR FIELD VALUE"},
      {"expect scene", "expect scene NAME"},
      {"expect timescale", "expect timescale VALUE"},
      {"expect on-screen", "expect on-screen PATH"},
      {"expect log", "expect log TEXT"},
      {"expect no-log", "expect no-log TEXT"},
      {"expect log-count", "expect log-count N TEXT"},
      {"expect position", "expect position PATH X Y Z [TOLERANCE]"},
      {"expect yaw", "expect yaw PATH DEGREES [TOLERANCE]"},
      {"expect state", "expect state PATH STATE"},
      {"expect parameter", "expect parameter PATH NAME true|false"},
      {"expect playing", "expect playing PATH true|false"},
      {"expect plays", "expect plays PATH N"},
      {"expect near", "expect near PATH DISTANCE"},
      {"walk-to", "walk-to PATH"},
      {"look-at", "look-at PATH"},
      {"wait-until", "wait-until CONDITION [Ns] (CONDITION: what follows expect)"},
      {"dump", "dump [PATH]"},
      {"screenshot", "screenshot FILE"},
      {"adnet", "adnet latency SECONDS | adnet fail UNIT N|always|nofill|off | adnet close | adnet click | adnet init-error | adnet unit-init-error"},
  };
  for (const Usage& u : kUsages)
    if (command == u.command) return u.usage;
  return "";
}

// Parses one command (comment already removed, not empty).
ScenarioCommand parse_line(std::string_view line, int number) {
  ScenarioCommand c;
  c.line = number;
  // The stored source is the line after comment stripping and trimming, not the raw text.
  c.source = std::string(line);
  std::size_t n = 0;
  while (n < line.size() && !is_space(line[n])) ++n;
  const std::string command(line.substr(0, n));
  std::string_view rest = line.substr(n);

  std::string key = command;
  if (command == "expect") {
    // The usage text depends on the second word.
    std::string_view r = trim(rest);
    // For "expect near Door 2" the key becomes "expect near"; a bare "expect" leaves a trailing
    // blank, matches no row and gets its own message from parse_expect.
    std::size_t m = 0;
    while (m < r.size() && !is_space(r[m])) ++m;
    key += " " + std::string(r.substr(0, m));
  }
  Cursor a(rest, usage_of(key));

  if (command == "root") {
    c.kind = CommandKind::Root;
    c.path = a.word("DIR");
    a.end();
  } else if (command == "platform") {
    c.kind = CommandKind::Platform;
    const std::string p = a.word("the platform (android, ios or other)");
    const auto parsed = eng::parse_platform(p);
    if (!parsed) throw LineError{"the platform must be android, ios or other, not " + quote_text(p)};
    c.platform = *parsed;
    a.end();
  } else if (command == "clock") {
    const std::string first = a.word("the date and time or a shift");
    // One word is enough for a shift, while a date needs a second word for the time; the leading
    // sign decides which form is read.
    if (!first.empty() && (first.front() == '+' || first.front() == '-')) {
      c.kind = CommandKind::ClockShift;
      c.shift = parse_shift(first);
      a.end();
    } else {
      c.kind = CommandKind::ClockSet;
      const std::string time = a.word("the time of day (HH:MM:SS)");
      a.end();
      std::string why;
      // The two words are joined again with a single blank, so extra spacing between date and time
      // does no harm.
      const auto when = eng::LocalDateTime::parse(first + " " + time, &why);
      if (!when) throw LineError{"bad clock " + quote_text(first + " " + time) + ": " + why + "; write YYYY-MM-DD HH:MM:SS"};
      c.when = *when;
    }
  } else if (command == "pref") {
    c.kind = CommandKind::Pref;
    c.pref = parse_pref_type(a.word("the value type (int, float or string)"));
    c.name = a.word("KEY");
    c.text = a.required_text("VALUE");
    if (c.pref == PrefType::Int) c.int_value = parse_int32(c.text);
    if (c.pref == PrefType::Float) c.number = parse_float_value(c.text);
  } else if (command == "boot") {
    c.kind = CommandKind::Boot;
    a.end();
  } else if (command == "load") {
    c.kind = CommandKind::Load;
    c.path = a.word("SCENE");
    a.end();
  } else if (command == "wait") {
    c.kind = CommandKind::Wait;
    const std::string w = a.word("SECONDS");
    c.number = parse_number(w, "SECONDS");
    // The line keeps both the seconds as written and the whole number of frames they come to.
    c.count = frames_for_seconds(c.number, w);
    a.end();
  } else if (command == "frames") {
    c.kind = CommandKind::Frames;
    c.count = parse_count(a.word("N"), "N", ScenarioParser::kMaxFrames);
    a.end();
  } else if (command == "click" || command == "teleport" || command == "tap" || command == "walk-to" ||
             command == "look-at") {
    c.kind = command == "click"      ? CommandKind::Click
             : command == "tap"      ? CommandKind::Tap
             : command == "teleport" ? CommandKind::Teleport
             : command == "walk-to"  ? CommandKind::WalkTo
                                     : CommandKind::LookAt;
    c.path = a.word("PATH");
    a.end();
  } else if (command == "back") {
    c.kind = CommandKind::Back;
    a.end();
  } else if (command == "screen") {
    c.kind = CommandKind::ScreenSize;
    const std::string size = a.word("WIDTHxHEIGHT");
    // Splits at the first x: "1280x720" has it at 4, giving "1280" and "720". A second x ends up
    // in the height and is refused there.
    const auto x = size.find('x');
    // Checks one side but quotes the whole size in its error, so the user sees the word as it was
    // typed.
    const auto side = [&](std::string_view digits) {
      int v = 0;
      const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
      if (digits.empty() || r.ec != std::errc{} || r.ptr != digits.data() + digits.size() || v < 1 || v > kMaxScreenSide)
        throw LineError{"the screen size is WIDTHxHEIGHT in pixels (1 to " + std::to_string(kMaxScreenSide) +
                        " each), e.g. 1280x720, not " + quote_text(size)};
      return v;
    };
    // Without an x, the empty side always throws; this keeps the lines below from cutting the word
    // at a position that does not exist.
    if (x == std::string::npos) (void)side("");
    c.width = side(std::string_view(size).substr(0, x));
    c.height = side(std::string_view(size).substr(x + 1));
    // The insets are all or nothing: once one is written, the loop demands all four, in the order
    // left, top, right, bottom.
    if (!a.at_end()) {
      for (float& edge : c.inset) {
        const double v = parse_number(a.word("the four safe-area insets (LEFT TOP RIGHT BOTTOM)"), "an inset");
        if (v < 0) throw LineError{"a safe-area inset is 0 or more pixels"};
        edge = static_cast<float>(v);
      }
      // Opposite edges are added up, and the sum must stay below the side: on a width of 1280, a
      // left inset of 700 and a right one of 580 leave nothing and are refused.
      if (c.inset[0] + c.inset[2] >= static_cast<float>(c.width) || c.inset[1] + c.inset[3] >= static_cast<float>(c.height))
        throw LineError{"the safe-area insets leave nothing of the screen"};
    }
    a.end();
  } else if (command == "activate") {
    c.kind = CommandKind::Activate;
    c.path = a.word("PATH");
    c.flag = parse_bool(a.word("true or false"));
    a.end();
  } else if (command == "walk") {
    c.kind = CommandKind::Walk;
    c.x = parse_number(a.word("X (-1..1, right)"), "X");
    c.y = parse_number(a.word("Y (-1..1, forward)"), "Y");
    // Out-of-range values are refused, not clamped, so the scenario does exactly what it says or
    // fails.
    if (c.x < -1.0 || c.x > 1.0 || c.y < -1.0 || c.y > 1.0) throw LineError{"walk X and Y run from -1 to 1, like the stick"};
    const std::string w = a.word("SECONDS");
    c.number = parse_number(w, "SECONDS");
    c.count = frames_for_seconds(c.number, w);
    a.end();
  } else if (command == "slide") {
    c.kind = CommandKind::Slide;
    c.path = a.word("PATH");
    c.number = parse_number(a.word("VALUE"), "VALUE");
    a.end();
  } else if (command == "call") {
    c.kind = CommandKind::Call;
    c.path = a.word("PATH");
    c.behaviour = a.word("BEHAVIOUR");
    c.name = a.word("METHOD");
    // The flag separates a call without an argument from one with an empty text argument.
    c.text = a.text(c.has_text);
  } else if (command == "aim") {
    c.kind = CommandKind::Aim;
    c.path = a.word("PATH (or none)");
    // An empty path stands for no target, so an object whose path is just "none" cannot be aimed
    // at, quoted or not.
    if (c.path == "none") c.path.clear();
    a.end();
  } else if (command == "expect") {
    parse_expect(a, c, "expect");
  } else if (command == "wait-until") {
    // Gets the raw rest instead of the cursor, because a timeout must be cut from the end before
    // the condition is read from the front.
    parse_wait_until(rest, c);
  } else if (command == "dump") {
    c.kind = CommandKind::Dump;
    // The path stays empty when none is written, which is how a dump without a PATH is told apart.
    if (auto p = a.try_word()) c.path = *p;
    a.end();
  } else if (command == "screenshot") {
    c.kind = CommandKind::Screenshot;
    c.path = a.word("FILE");
    if (c.path.empty()) throw LineError{"screenshot needs a FILE name"};
    a.end();
  } else if (command == "adnet") {
    c.kind = CommandKind::AdNet;
    c.name = a.word("what (latency, fail, close, click, init-error or unit-init-error)");
    if (c.name == "latency") {
      c.number = parse_number(a.word("SECONDS"), "SECONDS");
      if (c.number < 0) throw LineError{"the latency cannot be negative"};
    } else if (c.name == "fail") {
      c.path = a.word("UNIT");
      c.text = a.word("N, always, nofill or off");
      // The word is kept in the text in each case; the count is set only when it is a number.
      // "adnet fail banner 3" gives path "banner", text "3" and count 3.
      if (c.text != "always" && c.text != "nofill" && c.text != "off")
        c.count = parse_count(c.text, "N", 1000000);
    } else if (c.name != "close" && c.name != "click" && c.name != "init-error" && c.name != "unit-init-error") {
      throw LineError{"adnet " + quote_text(c.name) + " is not known; write latency, fail, close, click, init-error or unit-init-error"};
    }
    // Shared by each accepted form, so the ones without arguments refuse extra words too.
    a.end();
  } else {
    throw LineError{"unknown command " + quote_text(command) +
                    "; the commands are root, platform, clock, pref, boot, load, wait, frames, click, tap, back, screen, slide, call, "
                    "aim, teleport, activate, walk, walk-to, look-at, expect, wait-until, dump, screenshot, adnet"};
  }
  return c;
}

}  // namespace

// A new expectation kind must be added to this list: the default answers false, and it would
// silently be missing from expectation_count.
bool is_expectation(CommandKind kind) noexcept {
  switch (kind) {
    case CommandKind::ExpectLog:
    case CommandKind::ExpectNoLog:
    case CommandKind::ExpectLogCount:
    case CommandKind::ExpectActive:
    case CommandKind::ExpectEnabled:
    case CommandKind::ExpectPref:
    case CommandKind::ExpectPrefAbsent:
    case CommandKind::ExpectText:
    case CommandKind::ExpectTag:
    case CommandKind::ExpectField:
    case CommandKind::ExpectScene:
    case CommandKind::ExpectTimescale:
    case CommandKind::ExpectPosition:
    case CommandKind::ExpectYaw:
    case CommandKind::ExpectState:
    case CommandKind::ExpectParameter:
    case CommandKind::ExpectPlaying:
    case CommandKind::ExpectPlays:
    case CommandKind::ExpectOnScreen:
    case CommandKind::ExpectNear: return true;
    default: return false;
  }
}

const char* pref_type_name(PrefType type) noexcept {
  switch (type) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::String: return "string";
  }
  return "?";
}

std::string ScenarioError::message() const {
  return line > 0 ? file + ":" + std::to_string(line) + ": " + reason : file + ": " + reason;
}

int Scenario::expectation_count() const {
  int n = 0;
  for (const auto& c : commands)
    if (is_expectation(c.kind)) ++n;
  return n;
}

std::string_view ScenarioParser::strip_comment(std::string_view line) {
  bool in_quotes = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char ch = line[i];
    // A # opens a comment only outside quotes and at the start or after a blank, so names may
    // contain it: "click Level#2 # go" becomes "click Level#2". A quote left open hides any later
    // # on the line.
    if (ch == '"') in_quotes = !in_quotes;
    else if (ch == '#' && !in_quotes && (i == 0 || is_space(line[i - 1]))) return trim(line.substr(0, i));
  }
  return trim(line);
}

std::string ScenarioParser::text_argument(std::string_view rest) {
  rest = trim(rest);
  // Removes one outer pair of quotes and nothing else; blanks inside them survive. A lone quote is
  // too short to be a pair and stays, and a text that merely begins and ends with quoted words
  // loses its first and last quote.
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
  return std::string(rest);
}

ScenarioParse ScenarioParser::parse(std::string_view text, const std::string& file) {
  ScenarioParse out;
  out.scenario.file = file;
  bool started = false;  // a scene has been asked for (boot or load)
  bool other_command = false;
  std::size_t total_errors = 0;
  // Counts each error but stores only up to the cap, so a file full of mistakes does not flood the
  // output and the rest can still be totalled.
  auto error = [&](int line, std::string reason) {
    ++total_errors;
    if (out.errors.size() < kMaxErrors) out.errors.push_back({file, line, std::move(reason)});
  };

  // Refuses the whole text at once, since line by line a binary file would yield a heap of
  // meaningless errors.
  if (text.find('\0') != std::string_view::npos) {
    error(0, "not a text file (it holds a zero byte)");
    return out;
  }
  int number = 0;
  while (!text.empty()) {
    // Counted before blank and comment lines are skipped, so the number matches what an editor
    // shows.
    ++number;
    const auto nl = text.find('\n');
    const std::string_view raw = text.substr(0, nl);
    // Without a final line feed the remainder becomes empty and the loop ends after this line.
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    const std::string_view line = strip_comment(raw);
    if (line.empty()) continue;
    // Good lines are still added when others fail, so a result can hold commands and errors
    // together; callers must look at the errors before using the scenario.
    try {
      ScenarioCommand c = parse_line(line, number);
      if (c.kind == CommandKind::Root) {
        // An empty root means none was given yet. That holds because an empty folder name is
        // refused just below.
        if (!out.scenario.root.empty()) throw LineError{"root is given twice; keep one"};
        if (other_command) throw LineError{"root must come before every other command (it picks the scenes)"};
        if (c.path.empty()) throw LineError{"root needs a folder name"};
        out.scenario.root = c.path;
        out.scenario.root_line = number;
      } else {
        // A line that failed to parse does not get here, so one mistake ahead of root does not
        // cause a second error about the order.
        other_command = true;
      }
      if (c.kind == CommandKind::Platform && started)
        throw LineError{"platform must come before boot and load: scenes read the platform when they start"};
      if (c.kind == CommandKind::Boot || c.kind == CommandKind::Load) started = true;
      // The root line is stored among the commands as well as in the scenario's own fields.
      out.scenario.commands.push_back(std::move(c));
    } catch (const LineError& e) {
      error(number, e.reason);
    }
  }
  // Adds one closing entry beyond the cap. With a cap of 20, 23 bad lines would give 20 entries
  // and a last one saying 3 more.
  if (total_errors > out.errors.size())
    out.errors.push_back({file, 0, std::to_string(total_errors - kMaxErrors) + " more bad lines not shown"});
  return out;
}

ScenarioParse ScenarioParser::parse_file(const std::string& file) {
  std::error_code ec;
  // The error_code form reports trouble as false instead of throwing. Asking for a regular file
  // also rules out a directory, which some platforms let a stream open.
  const bool regular = std::filesystem::is_regular_file(file, ec);
  std::ifstream in;
  // Binary mode passes the bytes on as they are; a carriage return is trimmed later as a blank.
  if (regular) in.open(file, std::ios::binary);
  if (!regular || !in) {
    ScenarioParse out;
    out.scenario.file = file;
    out.errors.push_back({file, 0, "cannot open the scenario file (missing or unreadable)"});
    return out;
  }
  std::ostringstream text;
  // An empty file copies nothing, so the parser gets an empty text and returns a scenario with no
  // commands and no errors.
  text << in.rdbuf();
  return parse(text.str(), file);
}

}  // namespace app
