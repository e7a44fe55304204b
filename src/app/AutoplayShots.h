#pragma once
// Screenshots along the automatic player's run in a window, for a person to look through after:
// one PNG at each moment worth seeing (the level started, a route step reached, the view on what
// the step presses, the finale, the end panel), numbered in the order taken and named by level and
// moment: "level01_03_step1_press.png". A shot that cannot be saved is kept as an error; the run
// goes on and reports it at the end.
#include <string>
#include <utility>
#include <vector>

namespace app {

class ScenarioContext;
class ScenarioDriver;

class AutoplayShots {
 public:
  // `window` saves the window (the desktop's screenshot driver); `dir` is made if missing.
  AutoplayShots(ScenarioDriver& window, std::string dir);

  // Only these moments ("panel_complete", ...) are saved; none given: every one.
  void keep_only(std::vector<std::string> moments) { only_ = std::move(moments); }
  // Makes the folder; empty, or why it cannot be.
  [[nodiscard]] std::string prepare() const;
  // Saves what the window shows now as the level's next shot.
  void take(ScenarioContext& ctx, int level, const std::string& moment);

  [[nodiscard]] const std::vector<std::string>& saved() const noexcept { return saved_; }
  [[nodiscard]] const std::vector<std::string>& errors() const noexcept { return errors_; }
  [[nodiscard]] const std::string& dir() const noexcept { return dir_; }

  // "level01_03_step1_press.png"
  [[nodiscard]] static std::string file_name(int level, int order, const std::string& moment);

 private:
  ScenarioDriver& window_;
  std::string dir_;
  int level_ = 0;
  int order_ = 0;  // within the level
  std::vector<std::string> only_;
  std::vector<std::string> saved_;
  std::vector<std::string> errors_;
};

}  // namespace app
