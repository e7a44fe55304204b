/*
 * Runs scenarios and the automatic player on a program of its own, and hands a plain game run to
 * GameBoot::play() with a HeadlessFrontEnd. Each route prepares the data folder before its program
 * is made, then turns the outcome into an exit code. Scenarios leave the frames to ScenarioRunner,
 * while the automatic player is given a callback here that ticks a manual clock and runs one
 * frame. Factories added before run() are called once the program exists, and the drivers they
 * make are destroyed before it.
 */
#include "app/HeadlessApp.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/AutoPlayer.h"
#include "app/DataFolder.h"
#include "app/GameBoot.h"
#include "app/HeadlessFrontEnd.h"
#include "app/AutoplayShots.h"
#include "app/NavScenarioDriver.h"
#include "app/PhysicsScenarioDriver.h"
#include "app/ScenarioParser.h"
#include "app/ScenarioProbe.h"
#include "app/ScenarioRunner.h"
#include "app/UiScenarioDriver.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/device/Clock.h"
#include "platform/device/Device.h"

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr double kFrameSeconds = HeadlessFrontEnd::kFrameSeconds;

}  // namespace

HeadlessApp::HeadlessApp(AppOptions options, std::FILE* out, std::FILE* err)
    : options_(std::move(options)), out_(out), err_(err) {}

// Autoplay is tested first, so it wins over a scenario given as well, and it skips the notice
// about the missing window.
int HeadlessApp::run() {
  if (options_.autoplay) return run_autoplay();
  if (!options_.headless) {
    std::fprintf(out_, "prankhouse: this build has no desktop window yet; running headless\n");
    std::fflush(out_);
  }
  return options_.scenario.empty() ? run_game() : run_scenario();
}

eng::ProgramOptions HeadlessApp::program_options(const std::string& root, bool scenario) const {
  eng::ProgramOptions p = GameBoot::program_options(options_, root);
  // A temporary front-end, used just for the options it sets (headless, deterministic loading).
  // run_game() does not come through here: GameBoot::play() calls configure() itself.
  HeadlessFrontEnd().configure(p);
  if (scenario) p.registrars.emplace_back(register_scenario_behaviours);
  return p;
}

// The scenario is parsed and its root checked before the data folder is touched, so a mistake in
// the file ends with 2 and leaves the saved data as it was.
int HeadlessApp::run_scenario() {
  ScenarioParse parsed = ScenarioParser::parse_file(options_.scenario);
  if (!parsed.ok()) {
    for (const auto& e : parsed.errors) std::fprintf(err_, "%s\n", e.message().c_str());
    return 2;
  }
  Scenario& scenario = parsed.scenario;
  std::string root = options_.root;
  if (!scenario.root.empty()) {
    fs::path r(scenario.root);
    // A relative root counts from the scenario file's folder, not the working directory:
    // "tests/door.txt" with root "../game" gives "tests/../game", which is normalised to "game".
    if (r.is_relative()) r = fs::path(options_.scenario).parent_path() / r;
    std::error_code ec;
    if (!fs::is_directory(r, ec)) {
      std::fprintf(err_, "%s\n",
                   ScenarioError{scenario.file, scenario.root_line,
                                 "root \"" + scenario.root + "\" is not a folder (looked for " + r.string() + ")"}
                       .message()
                       .c_str());
      return 2;
    }
    root = r.lexically_normal().string();
  }
  if (!DataFolder::prepare(options_.data_dir, DataFolder::fresh_asked(), err_)) return 2;

  // Declared before the runner, which holds the program and the drivers, so it is destroyed after
  // them.
  eng::Program program(program_options(root, true));
  ScenarioRunner runner(program, std::move(scenario), out_);
  runner.set_headless(true);
  // The front-end's drivers first, so a desktop may take over an action; then the built-in ones.
  for (const auto& make : driver_factories_) runner.add_driver(make(program));
  runner.add_driver(std::make_unique<UiScenarioDriver>());
  runner.add_driver(std::make_unique<PhysicsScenarioDriver>());
  runner.add_driver(std::make_unique<NavScenarioDriver>());
  runner.set_stop_check([this] { return stop_requested(); });
  return runner.run();
}

int HeadlessApp::run_autoplay() {
  if (!DataFolder::prepare(options_.data_dir, DataFolder::fresh_asked(), err_)) return 2;
  eng::Program program(program_options(options_.root, false));
  program.log().set_capture(false);  // a long run would keep every line otherwise
  // Game time moves just by the tick() in the frame callback below, so a slow machine does not
  // change what the game sees.
  program.device().clock().set_manual(true);
  if (program.scenes().build_list().empty() || !program.scenes().load_now(0)) {
    std::fprintf(err_, "prankhouse: the first scene of %s did not load (the log says why)\n", options_.root.c_str());
    return 1;
  }
  // A window, when the desktop runs this: it joins the frame and draws each one, paced to real time
  // so that a person can watch.
  std::vector<std::unique_ptr<ScenarioDriver>> window;
  for (const auto& make : driver_factories_) window.push_back(make(program));
  const bool paced = !window.empty();
  const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(kFrameSeconds));
  auto next = std::chrono::steady_clock::now();
  AutoPlayer player(program, [&] {
    if (paced) {
      next += step;
      // After a stall of more than four steps (about 67 ms) the schedule restarts from now.
      // Without this, a half-second stall would be followed by some 30 frames run without any
      // sleep to catch up.
      if (next < std::chrono::steady_clock::now() - 4 * step) next = std::chrono::steady_clock::now();
      std::this_thread::sleep_until(next);
    }
    program.device().clock().tick(kFrameSeconds);
    program.frame(kFrameSeconds);
  });
  player.set_ignore_hints(options_.autoplay_ignore_hints);
  if (options_.autoplay_verbose)
    player.set_verbose([this](const std::string& line) {
      std::fprintf(out_, "%s\n", line.c_str());
      std::fflush(out_);
    });
  std::unique_ptr<AutoplayShots> shots;
  // Screenshots need a window to take them, so without one the option has no effect. The first
  // driver does the saving and has to outlive `shots`, which its earlier declaration ensures.
  if (!options_.autoplay_shots.empty() && !window.empty()) {
    shots = std::make_unique<AutoplayShots>(*window.front(), options_.autoplay_shots);
    shots->keep_only(options_.autoplay_shot_moments);
    if (std::string why = shots->prepare(); !why.empty()) {
      std::fprintf(err_, "prankhouse: %s\n", why.c_str());
      return 2;
    }
    player.set_shots(shots.get());
  }
  const std::vector<AutoplayResult> results = player.play(options_.autoplay_levels, options_.autoplay_plan);
  // Success needs a result for each level asked for, each of them as asked, and no failed
  // screenshot. A short list of results is a failure by itself.
  bool all = results.size() == options_.autoplay_levels.size();
  for (const AutoplayResult& r : results) {
    std::fprintf(out_, "%s\n", AutoPlayer::line(r).c_str());
    all = all && r.as_asked();
  }
  // Results line up with the asked levels by position: with five levels and three results, the
  // last two are reported as not played.
  for (std::size_t i = results.size(); i < options_.autoplay_levels.size(); ++i)
    std::fprintf(out_, "level %d: not played\n", options_.autoplay_levels[i]);
  if (shots) {
    std::fprintf(out_, "screenshots: %zu saved in %s\n", shots->saved().size(), shots->dir().c_str());
    for (const std::string& e : shots->errors()) std::fprintf(out_, "screenshot failed: %s\n", e.c_str());
    all = all && shots->errors().empty();
  }
  std::fflush(out_);
  return all ? 0 : 1;
}

int HeadlessApp::run_game() {
  HeadlessFrontEnd front(paced_);
  return GameBoot::play(options_, front, stop_flag_, err_);
}

}  // namespace app
