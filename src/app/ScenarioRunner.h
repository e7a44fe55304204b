#pragma once
// Runs a parsed scenario against a program, command by command, stopping at the first failure.
// Frames are 1/60 s of real time each, and the device clock moves with them only (a manual clock),
// so a run is the same every time whatever the machine's speed.
//
// Output (to `out`): a FAIL line for the failure, `dump` trees, notes, and a closing line
// "scenario <file>: N passed, M failed". The log prints itself through the program's console sink.
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ScenarioDriver.h"
#include "app/ScenarioParser.h"

namespace eng {
class Behaviour;
class SceneObject;
class Program;
}  // namespace eng

namespace app {

class ScenarioRunner final : private ScenarioContext {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  // The program must outlive the runner. Puts the device clock in manual mode.
  ScenarioRunner(eng::Program& program, Scenario scenario, std::FILE* out = stdout);

  // Drivers are asked in the order added (see ScenarioDriver.h).
  void add_driver(std::unique_ptr<ScenarioDriver> driver);
  void set_headless(bool on) noexcept { headless_ = on; }
  // Asked between frames; true ends the run as a failure (Ctrl-C).
  void set_stop_check(std::function<bool()> check) { stop_check_ = std::move(check); }

  // Runs every command. 0: every expectation held; 1: a failure (printed).
  [[nodiscard]] int run();

  [[nodiscard]] int passed() const noexcept { return passed_; }
  [[nodiscard]] const std::string& failure() const noexcept { return failure_; }  // the FAIL line

 private:
  // What was asked and what was found, when a command fails.
  struct Failure {
    std::string expected;
    std::string found;
  };
  using Result = std::optional<Failure>;

  eng::Program& program() override { return program_; }
  void run_frames(int count) override;
  [[nodiscard]] bool headless() const override { return headless_; }

  Result execute(const ScenarioCommand& c);
  Result adnet(const ScenarioCommand& c);
  Result app_event(const ScenarioCommand& c);
  Result act(const ScenarioCommand& c, DriverAction action);
  Result call(const ScenarioCommand& c);
  Result expect(const ScenarioCommand& c);
  Result expect_pose(const ScenarioCommand& c);
  Result expect_animator(const ScenarioCommand& c);
  Result expect_audio(const ScenarioCommand& c);
  Result expect_near(const ScenarioCommand& c);
  // Runs frames until the condition holds (checked before the first) or its timeout is up.
  Result wait_until(const ScenarioCommand& c);
  // The first component of type T on the command's PATH; null with `fail.found` saying why.
  template <class T>
  T* component_at(const ScenarioCommand& c, const char* type, Failure& fail) const;
  void dump(const ScenarioCommand& c);

  // Resolving a command's PATH and BEHAVIOUR; on failure `why` says what was there instead.
  eng::SceneObject* object_at(const std::string& path, std::string& why) const;
  eng::Behaviour* behaviour_on(eng::SceneObject& object, const std::string& type, std::string& why) const;

  ScenarioDriver* driver_for(DriverAction action) const;
  bool stopped() const { return stop_check_ && stop_check_(); }

  eng::Program& program_;
  Scenario scenario_;
  std::FILE* out_;
  std::vector<std::unique_ptr<ScenarioDriver>> drivers_;
  std::function<bool()> stop_check_;
  bool headless_ = true;
  bool interrupted_ = false;
  int passed_ = 0;
  std::string failure_;
};

}  // namespace app
