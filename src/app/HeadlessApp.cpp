#include "app/HeadlessApp.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/DataFiles.h"
#include "app/AutoPlayer.h"
#include "app/AutoplayShots.h"
#include "app/NavScenarioDriver.h"
#include "app/PhysicsScenarioDriver.h"
#include "app/ScenarioParser.h"
#include "app/ScenarioProbe.h"
#include "app/ScenarioRunner.h"
#include "app/UiScenarioDriver.h"
#include "game/GameBehaviours.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/device/Clock.h"
#include "platform/device/Device.h"

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr double kFrameSeconds = 1.0 / 60.0;

bool fresh_data_asked() {
  const char* v = std::getenv("PH_FRESH_DATA_DIR");
  return v != nullptr && std::string_view(v) == "1";
}

}  // namespace

HeadlessApp::HeadlessApp(AppOptions options, std::FILE* out, std::FILE* err)
    : options_(std::move(options)), out_(out), err_(err) {}

int HeadlessApp::run() {
  if (options_.autoplay) return run_autoplay();
  if (!options_.headless) {
    std::fprintf(out_, "prankhouse: this build has no desktop window yet; running headless\n");
    std::fflush(out_);
  }
  return options_.scenario.empty() ? run_game() : run_scenario();
}

eng::ProgramOptions HeadlessApp::program_options(const std::string& root, bool scenario) const {
  eng::ProgramOptions p;
  p.root_dir = root;
  p.data_dir = options_.data_dir;
  p.platform = options_.platform;
  p.screen_width = options_.screen_width;
  p.screen_height = options_.screen_height;
  p.safe_insets = options_.safe_insets;
  p.headless = true;
  p.deterministic_loading = true;
  p.log_console = true;
  p.log_file = options_.log_file;
  p.make_files = data_files(options_);
  p.registrars.emplace_back(game::register_game_behaviours);
  if (scenario) p.registrars.emplace_back(register_scenario_behaviours);
  return p;
}

bool HeadlessApp::prepare_data_dir() {
  const fs::path dir(options_.data_dir);
  const fs::path marker = dir / kDataMarker;
  std::error_code ec;
  const auto status = fs::symlink_status(dir, ec);
  const bool exists = fs::exists(status);
  if (exists && !fs::is_directory(fs::status(dir, ec))) {
    std::fprintf(err_, "prankhouse: data folder %s is not a folder\n", dir.c_str());
    return false;
  }
  if (exists && fresh_data_asked()) {
    // Only a folder we made may be emptied: a mistyped --data-dir must not cost anyone their files.
    const bool ours = fs::exists(marker, ec);
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
    if (ec) {
      std::fprintf(err_, "prankhouse: cannot read data folder %s: %s\n", dir.c_str(), ec.message().c_str());
      return false;
    }
    if (!entries.empty() && !ours) {
      std::fprintf(err_,
                   "prankhouse: PH_FRESH_DATA_DIR=1 but %s holds files and no %s marker, so it may not be ours; "
                   "not emptying it (pick another --data-dir)\n",
                   dir.c_str(), kDataMarker);
      return false;
    }
    for (const auto& e : entries) {
      fs::remove_all(e, ec);  // does not follow links
      if (ec) {
        std::fprintf(err_, "prankhouse: cannot empty data folder %s (%s): %s\n", dir.c_str(), e.c_str(),
                     ec.message().c_str());
        return false;
      }
    }
  }
  if (!exists) {
    fs::create_directories(dir, ec);
    if (ec) {
      std::fprintf(err_, "prankhouse: cannot create data folder %s: %s\n", dir.c_str(), ec.message().c_str());
      return false;
    }
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);  // saved data is private
  }
  if (!fs::exists(marker, ec)) {
    std::ofstream m(marker);
    m << "prankhouse saved data\n";
    if (!m) {
      std::fprintf(err_, "prankhouse: cannot write to data folder %s\n", dir.c_str());
      return false;
    }
  }
  return true;
}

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
  if (!prepare_data_dir()) return 2;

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
  if (!prepare_data_dir()) return 2;
  eng::Program program(program_options(options_.root, false));
  program.log().set_capture(false);  // a long run would keep every line otherwise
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
  if (!options_.autoplay_shots.empty() && !window.empty()) {
    shots = std::make_unique<AutoplayShots>(*window.front(), options_.autoplay_shots);
    if (std::string why = shots->prepare(); !why.empty()) {
      std::fprintf(err_, "prankhouse: %s\n", why.c_str());
      return 2;
    }
    player.set_shots(shots.get());
  }
  const std::vector<AutoplayResult> results = player.play(options_.autoplay_levels, options_.autoplay_plan);
  bool all = results.size() == options_.autoplay_levels.size();
  for (const AutoplayResult& r : results) {
    std::fprintf(out_, "%s\n", AutoPlayer::line(r).c_str());
    all = all && r.as_asked();
  }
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
  if (!prepare_data_dir()) return 2;
  eng::Program program(program_options(options_.root, false));
  eng::Log& log = program.log();
  log.set_capture(false);  // a long run would keep every line otherwise
  program.device().clock().set_manual(true);

  if (program.scenes().build_list().empty()) {
    std::fprintf(err_, "prankhouse: no scenes to start in %s (scenes/build.json is missing, malformed or empty)\n",
                 options_.root.c_str());
    return 1;
  }
  if (options_.banner_test ? !program.scenes().load_now(std::string(kBannerTestScene)) : !program.scenes().load_now(0)) {
    std::fprintf(err_, "prankhouse: the first scene \"%s\" did not load (the log says why)\n",
                 program.scenes().build_list().front().c_str());
    return 1;
  }

  const long long limit = options_.seconds ? std::llround(*options_.seconds / kFrameSeconds) : -1;
  const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(kFrameSeconds));
  auto next = std::chrono::steady_clock::now();
  long long frames = 0;
  const char* why = "time is up";
  for (;;) {
    if (limit >= 0 && frames >= limit) break;
    if (program.device().quit_requested()) {
      why = "the game asked to quit";
      break;
    }
    if (stop_requested()) {
      why = "stopped";
      break;
    }
    // Wait for a frame's slot only when another frame follows, so a short run ends at once.
    if (paced_ && frames > 0) {
      next += step;
      const auto now = std::chrono::steady_clock::now();
      // A slow frame is not caught up with a burst of frames: fixed steps, real-time pace.
      if (next < now - 4 * step) next = now;
      std::this_thread::sleep_until(next);
    }
    program.device().clock().tick(kFrameSeconds);
    program.frame(kFrameSeconds);
    ++frames;
  }
  log.info("Headless run ended after " + std::to_string(frames) + " frames: " + why);
  return 0;
}

}  // namespace app
