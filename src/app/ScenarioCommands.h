#pragma once
// Every scenario command in one table (ScenarioCommands.cpp): the words that start its line, how it
// is written (the usage that error messages quote), and how its arguments are read. The parser,
// the usage texts and the list of commands in messages come from that table, and a test checks that
// docs/scenario.md describes every row. To add a command: a kind here, a row and its reader in the
// table (the build refuses a kind without a row), its run in ScenarioRunner::execute, its line in
// docs/scenario.md.
#include <array>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/device/LocalDateTime.h"
#include "platform/core/Platform.h"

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
  App,    // name: background | foreground | low-memory | terminating | killed
  AdNet,  // name: latency | fail | close | click | init-error | unit-init-error
};

enum class PrefType { Int, Float, String };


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

[[nodiscard]] bool is_expectation(CommandKind kind) noexcept;
[[nodiscard]] const char* pref_type_name(PrefType type) noexcept;

class ScenarioArguments;

// One row of the table.
struct ScenarioCommandRow {
  CommandKind kind;
  std::string_view words;  // what starts its line: "click", "expect log"
  std::string_view usage;  // "click PATH"
  // Reads the arguments into a command whose kind is already `kind` (a reader may pick another:
  // clock's shift); throws ScenarioLineError.
  void (*read)(ScenarioArguments& args, ScenarioCommand& command);
};

// A bad line, with the reason the parser reports.
struct ScenarioLineError {
  std::string reason;
};

class ScenarioCommands {
 public:
  // Runs frames until an expectation holds: `wait-until` + any expectation's words without `expect`.
  static constexpr std::string_view kWaitUntil = "wait-until";
  static constexpr std::string_view kWaitUntilUsage = "wait-until CONDITION [Ns] (CONDITION: what follows expect)";

  [[nodiscard]] static std::span<const ScenarioCommandRow> rows() noexcept;
  // The row whose words these are (the first of its kind's rows), or null.
  [[nodiscard]] static const ScenarioCommandRow* find(std::string_view words) noexcept;
  // How a command is written: every form with these words ("clock ... or clock ..."); "" if none.
  [[nodiscard]] static std::string usage(std::string_view words);
  // One line (comment removed, not empty) as a command; throws ScenarioLineError.
  [[nodiscard]] static ScenarioCommand read(std::string_view line, int number);
};

}  // namespace app
