#include "app/DesktopApp.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/DataFiles.h"
#include "app/HeadlessApp.h"
#include "game/GameBehaviours.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/desktop/DesktopDevice.h"
#include "platform/desktop/DesktopFrontEnd.h"
#include "platform/desktop/DesktopLoop.h"
#include "app/DesktopScenarioDriver.h"

namespace app {

// The front-end's pieces, by their engine names.
using namespace eng;  // NOLINT(google-build-using-namespace): this file wires the engine together

namespace fs = std::filesystem;

DesktopApp::DesktopApp(app::AppOptions options, DesktopOptions desktop)
    : options_(std::move(options)), desktop_(desktop) {}

DesktopOptions DesktopApp::take_options(std::vector<std::string>& args) {
  DesktopOptions d;
  std::erase_if(args, [&](const std::string& a) {
    if (a == "--fullscreen") return d.fullscreen = true;
    if (a == "--no-vsync") {
      d.vsync = false;
      return true;
    }
    return false;
  });
  return d;
}

int DesktopApp::run() {
  // A scenario or the automatic player runs as headless runs do, the window joining as a driver.
  return options_.scenario.empty() && !options_.autoplay ? run_game() : run_scenario();
}

int DesktopApp::run_scenario() {
  app::AppOptions o = options_;
  o.headless = true;  // the runner's own mode; the window comes in as its screenshot driver
  app::HeadlessApp runner(o);
  runner.set_stop_flag(stop_flag_);
  FrontEndSettings fs;
  fs.window.width = options_.screen_width;
  fs.window.height = options_.screen_height;
  fs.window.fullscreen = desktop_.fullscreen;
  fs.window.vsync = false;  // a scenario runs its frames as fast as they draw
  runner.add_driver_factory([fs](Program& program) {
    std::string why;
    auto front = DesktopFrontEnd::attach(program, fs, why);
    if (!front) std::fprintf(stderr, "prankhouse: no window: %s\n", why.c_str());
    return std::make_unique<DesktopScenarioDriver>(std::move(front), why);
  });
  return runner.run();
}

bool DesktopApp::prepare_data_dir() const {
  const fs::path dir(options_.data_dir);
  std::error_code ec;
  if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) {
    std::fprintf(stderr, "prankhouse: data folder %s is not a folder\n", dir.c_str());
    return false;
  }
  if (!fs::exists(dir, ec)) {
    fs::create_directories(dir, ec);
    if (ec) {
      std::fprintf(stderr, "prankhouse: cannot create data folder %s: %s\n", dir.c_str(), ec.message().c_str());
      return false;
    }
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);  // saved data is private
  }
  const fs::path marker = dir / app::HeadlessApp::kDataMarker;
  if (!fs::exists(marker, ec)) std::ofstream(marker) << "prankhouse saved data\n";
  return true;
}

int DesktopApp::run_game() {
  if (!prepare_data_dir()) return 2;
  ProgramOptions p;
  p.root_dir = options_.root;
  p.data_dir = options_.data_dir;
  p.platform = options_.platform;
  p.screen_width = options_.screen_width;
  p.screen_height = options_.screen_height;
  p.safe_insets = options_.safe_insets;
  p.headless = false;
  p.log_console = true;
  p.log_file = options_.log_file;
  p.make_files = data_files(options_);
  p.registrars.emplace_back(game::register_game_behaviours);
  p.make_device = [&p](Log& log) {
    DeviceSettings ds;
    ds.platform = p.platform;
    ds.application_identifier = p.application_identifier;
    ds.store_scheme = p.store_scheme;
    ds.locale = p.locale;
    return std::make_unique<DesktopDevice>(log, ds);
  };
  Program program(p);
  program.log().set_capture(false);  // a long session would keep every line otherwise
  AudioSystem::of(program).set_recording(false);

  FrontEndSettings fs;
  fs.window.width = options_.screen_width;
  fs.window.height = options_.screen_height;
  fs.window.fullscreen = desktop_.fullscreen;
  fs.window.vsync = desktop_.vsync;
  std::string why;
  std::unique_ptr<DesktopFrontEnd> front = DesktopFrontEnd::attach(program, fs, why);
  if (!front) {
    std::fprintf(stderr, "prankhouse: cannot open the game window: %s\n(--headless runs without one)\n", why.c_str());
    return 1;
  }
  if (program.scenes().build_list().empty()) {
    std::fprintf(stderr, "prankhouse: no scenes to start in %s (scenes/build.json is missing, malformed or empty)\n",
                 options_.root.c_str());
    return 1;
  }
  if (options_.banner_test ? !program.scenes().load_now(std::string(kBannerTestScene)) : !program.scenes().load_now(0)) {
    std::fprintf(stderr, "prankhouse: the first scene \"%s\" did not load (the log says why)\n",
                 program.scenes().build_list().front().c_str());
    return 1;
  }
  LoopSettings loop;
  loop.seconds = options_.seconds;
  loop.stop = stop_flag_;
  const LoopResult r = DesktopLoop::run(program, *front, loop);
  program.log().info("Desktop run ended after " + std::to_string(r.frames) + " frames: " + r.why);
  front.reset();  // the window and sound go before the program; its destructor flushes the store
  return 0;
}

}  // namespace app
