#pragma once
// Reads a scenario file (docs/scenario.md) into commands, all of it before anything runs, so that a
// typo on line 40 is reported before 39 lines of play have gone by.
//
// Line rules
//  - One command per line. Leading and trailing whitespace and a trailing '\r' are ignored.
//  - '#' starts a comment when it begins the line or follows whitespace, and is not inside a pair
//    of double quotes: `expect log Score#1` and `expect text Day "Day #1"` keep their '#'.
//  - A word argument (PATH, BEHAVIOUR, KEY, ...) is one word, or a double-quoted text when it holds
//    spaces (`"Canvas/Main Camera"`).
//  - A TEXT or VALUE argument is the rest of the line, with one pair of surrounding double quotes
//    removed if present.
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/LocalDateTime.h"
#include "platform/device/Platform.h"

namespace app {

enum class CommandKind {
  Root,
  Platform,
  ClockSet,
  ClockShift,
  Pref,
  Boot,
  Load,
  Wait,
  Frames,
  Click,
  Tap,
  Back,
  ScreenSize,
  Slide,
  Call,
  Aim,  // an empty path: aim at nothing
  Teleport,
  Activate,
  Walk,
  WalkTo,
  LookAt,
  ExpectLog,
  ExpectNoLog,
  ExpectLogCount,
  ExpectActive,
  ExpectEnabled,
  ExpectPref,
  ExpectPrefAbsent,
  ExpectText,
  ExpectTag,
  ExpectField,
  ExpectScene,
  ExpectTimescale,
  ExpectPosition,
  ExpectYaw,
  ExpectState,
  ExpectParameter,
  ExpectPlaying,
  ExpectPlays,
  ExpectOnScreen,
  ExpectNear,
  Dump,  // an empty path: everything
  Screenshot,
  AdNet,  // name: latency | fail | close | click | init-error | unit-init-error
};

enum class PrefType { Int, Float, String };

[[nodiscard]] bool is_expectation(CommandKind kind) noexcept;
[[nodiscard]] const char* pref_type_name(PrefType type) noexcept;

// One command. Only the members its kind uses are set.
struct ScenarioCommand {
  CommandKind kind = CommandKind::Boot;
  int line = 0;
  std::string source;     // the line as written, comment removed, for messages
  std::string path;       // PATH, or DIR for root, FILE for screenshot, NAME for load/expect scene
  std::string behaviour;  // BEHAVIOUR
  std::string name;       // METHOD, FIELD or KEY
  std::string text;       // TEXT, VALUE or ARG as written (quotes removed)
  bool has_text = false;  // call: an ARG was given
  bool flag = false;      // true|false of expect active / expect enabled
  PrefType pref = PrefType::Int;
  std::int32_t int_value = 0;  // pref int, expect pref int
  double number = 0.0;         // wait, slide, walk, expect timescale, pref float, expect pref float, expect near
  double x = 0.0, y = 0.0;     // walk: the stick position
  std::int64_t count = 0;      // frames, expect log-count, expect plays
  std::array<double, 3> point{};  // expect position X Y Z
  double tolerance = 0.0;         // expect position, expect yaw (the default when none is written)
  // wait-until: the command is the condition (an expectation kind), re-checked each frame for up to
  // `timeout` seconds.
  bool wait_until = false;
  double timeout = 0.0;
  eng::Platform platform = eng::Platform::Other;
  eng::LocalDateTime when;            // clock YYYY-MM-DD HH:MM:SS
  eng::LocalDateTime::Duration shift{0};  // clock +N / -N
  int width = 0, height = 0;          // screen WxH
  float inset[4] = {0, 0, 0, 0};      // screen: safe-area inset left, top, right, bottom
};

struct ScenarioError {
  std::string file;
  int line = 0;  // 0: about the file as a whole
  std::string reason;
  [[nodiscard]] std::string message() const;  // "<file>:<line>: <reason>"
};

struct Scenario {
  std::string file;  // as given, for messages
  std::vector<ScenarioCommand> commands;
  std::string root;  // from a `root DIR` command, as written (relative to the file's folder)
  int root_line = 0;
  [[nodiscard]] int expectation_count() const;
};

struct ScenarioParse {
  Scenario scenario;
  std::vector<ScenarioError> errors;  // empty: the scenario may run
  [[nodiscard]] bool ok() const noexcept { return errors.empty(); }
};

class ScenarioParser {
 public:
  // Longest run a single `wait` or `frames` may ask for: a day of frames. More is a typo.
  static constexpr std::int64_t kMaxFrames = 24LL * 3600 * 60;
  // Tolerances when a scenario writes none: a centimetre, half a degree.
  static constexpr double kPositionTolerance = 0.01;
  static constexpr double kYawTolerance = 0.5;
  // How long wait-until waits when no TIMEOUT is written.
  static constexpr double kWaitUntilSeconds = 10.0;
  // A file with more bad lines than this reports the first ones only.
  static constexpr std::size_t kMaxErrors = 20;

  [[nodiscard]] static ScenarioParse parse(std::string_view text, const std::string& file);
  [[nodiscard]] static ScenarioParse parse_file(const std::string& file);

  // Exposed for the parser's tests and the fuzzer.
  // The line with its comment removed (see the line rules above).
  [[nodiscard]] static std::string_view strip_comment(std::string_view line);
  // The rest of a line as a TEXT argument: trimmed, one pair of surrounding quotes removed.
  [[nodiscard]] static std::string text_argument(std::string_view rest);
};

}  // namespace app
