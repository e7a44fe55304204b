#pragma once
// The runner of scenarios and of the automatic player (a window joins as a driver), and the game run
// without a window: makes the Program from the options and either runs a scenario, plays itself, or
// plays the game's first scene through GameBoot with the headless front-end (1/60 s a frame, paced
// to real time) until the game asks to quit, `--seconds` have gone by, or a stop is asked for.
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/FrontEnd.h"
#include "app/ScenarioDriver.h"
#include "platform/core/Program.h"

namespace app {

struct Scenario;

class HeadlessApp {
 public:
  // A front-end's scenario drivers, made once the program exists.
  using DriverFactory = FrontEnd::DriverFactory;

  explicit HeadlessApp(AppOptions options, std::FILE* out = stdout, std::FILE* err = stderr);

  void add_driver_factory(DriverFactory factory) { driver_factories_.push_back(std::move(factory)); }
  // Polled once a frame; a non-zero value ends the run cleanly (the store is flushed).
  void set_stop_flag(const volatile std::sig_atomic_t* flag) noexcept { stop_flag_ = flag; }
  // Game runs only: pace frames to real time (on by default; tests turn it off).
  void set_paced(bool on) noexcept { paced_ = on; }

  // The exit code: 0 done or passed, 1 a failed scenario or a game that could not start, 2 bad input.
  [[nodiscard]] int run();

  // The marker that says a folder is ours, so that PH_FRESH_DATA_DIR=1 may empty it.
  static constexpr const char* kDataMarker = DataFolder::kMarker;

 private:
  int run_scenario();
  int run_game();
  int run_autoplay();
  [[nodiscard]] eng::ProgramOptions program_options(const std::string& root, bool scenario) const;
  [[nodiscard]] bool stop_requested() const noexcept { return stop_flag_ != nullptr && *stop_flag_ != 0; }

  AppOptions options_;
  std::FILE* out_;
  std::FILE* err_;
  std::vector<DriverFactory> driver_factories_;
  const volatile std::sig_atomic_t* stop_flag_ = nullptr;
  bool paced_ = true;
};

}  // namespace app
