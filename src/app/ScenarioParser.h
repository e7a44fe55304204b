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
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScenarioCommands.h"

namespace app {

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
