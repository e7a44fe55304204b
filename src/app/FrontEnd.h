#pragma once
// What a front-end brings to a run of the game: only its platform parts. The rest (the data
// folder, the program's options, the first scene, the scenario runner) is GameBoot's, the same for
// every front-end. main.cpp picks the front-end; a new one (a browser's, a phone's) implements
// these calls and nothing else:
//   configure  what the program is made with: headless or not, its device services;
//   attach     once the program exists: window, sound, input ("" ready, else why not);
//   run        the frames of a started game until it quits, time is up or a stop is asked;
//   detach     lets go of the window and sound before the program goes (it flushes the store);
//   scenario_driver  what a scenario or the automatic player gets of the front-end (a window).
#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Program.h"

namespace app {

class ScenarioDriver;

// How a game run ended, for its closing log line.
struct RunEnd {
  long long frames = 0;
  std::string why;  // "time is up", "the game asked to quit", "stopped", "the window was closed"
};

class FrontEnd {
 public:
  using DriverFactory = std::function<std::unique_ptr<ScenarioDriver>(eng::Program&)>;

  virtual ~FrontEnd() = default;

  // "Headless", "Desktop": names the run in its closing log line.
  [[nodiscard]] virtual const char* name() const noexcept = 0;
  virtual void configure(eng::ProgramOptions& options) = 0;
  [[nodiscard]] virtual std::string attach(eng::Program& program) = 0;
  virtual RunEnd run(eng::Program& program, std::optional<double> seconds, const volatile std::sig_atomic_t* stop) = 0;
  virtual void detach() {}
  // Empty: scenarios and the automatic player run without anything of this front-end.
  [[nodiscard]] virtual DriverFactory scenario_driver() { return {}; }
};

}  // namespace app
