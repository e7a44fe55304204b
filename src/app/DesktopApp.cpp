/*
 * Runs the game in a desktop window. take_options removes the window options from the arguments,
 * configure sets up the device before the program exists, and attach opens the window that run
 * then drives until detach closes it. scenario_driver is a separate path that opens its own window
 * and does not use window_.
 */
#include "app/DesktopApp.h"

#include <algorithm>
#include <cstdio>

#include "app/DesktopScenarioDriver.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/desktop/DesktopDevice.h"
#include "platform/desktop/DesktopFrontEnd.h"
#include "platform/desktop/DesktopLoop.h"

namespace app {

DesktopApp::DesktopApp(const AppOptions& options, DesktopOptions desktop)
    : screen_width_(options.screen_width), screen_height_(options.screen_height), desktop_(desktop) {}

DesktopApp::~DesktopApp() = default;

// Call this before CommandLine::parse, which would reject these names as unknown. Everything else
// stays in `args` in its old order.
DesktopOptions DesktopApp::take_options(std::vector<std::string>& args, std::string& error) {
  DesktopOptions d;
  for (auto it = args.begin(); it != args.end();) {
    if (*it != "--record-frames") {
      ++it;
      continue;
    }
    // The next argument is not taken as the folder if it starts with "--", so "--record-frames
    // --headless" reports an error and keeps --headless.
    if (it + 1 == args.end() || (it + 1)->empty() || (it + 1)->starts_with("--")) {
      error = "--record-frames needs a folder";
      it = args.erase(it);
      continue;
    }
    d.record_frames = *(it + 1);
    it = args.erase(it, it + 2);
  }
  std::erase_if(args, [&](const std::string& a) {
    // The assignment is also the result: it sets the option and returns true, which erases the
    // argument.
    if (a == "--fullscreen") return d.fullscreen = true;
    if (a == "--no-vsync") {
      d.vsync = false;
      return true;
    }
    return false;
  });
  return d;
}

void DesktopApp::configure(eng::ProgramOptions& options) {
  options.headless = false;
  eng::DeviceSettings ds;
  ds.platform = options.platform;
  ds.application_identifier = options.application_identifier;
  ds.store_scheme = options.store_scheme;
  ds.locale = options.locale;
  // The settings are captured by copy because the factory runs after this function has returned.
  options.make_device = [ds](eng::Log& log) { return std::make_unique<eng::DesktopDevice>(log, ds); };
}

// vsync is a parameter because the two callers differ: attach passes the player's choice,
// scenario_driver always false.
eng::FrontEndSettings DesktopApp::window_settings(bool vsync) const {
  eng::FrontEndSettings fs;
  fs.window.width = screen_width_;
  fs.window.height = screen_height_;
  fs.window.fullscreen = desktop_.fullscreen;
  fs.window.vsync = vsync;
  fs.record_dir = desktop_.record_frames;
  return fs;
}

std::string DesktopApp::attach(eng::Program& program) {
  eng::AudioSystem::of(program).set_recording(false);
  program.scenes().set_paced_load_seconds(kPacedLoadSeconds);
  std::string why;
  window_ = eng::DesktopFrontEnd::attach(program, window_settings(desktop_.vsync), why);
  if (!window_) return "cannot open the game window: " + why + "\n(--headless runs without one)";
  return {};
}

RunEnd DesktopApp::run(eng::Program& program, std::optional<double> seconds, const volatile std::sig_atomic_t* stop) {
  // window_ is dereferenced below, so attach must have succeeded first.
  eng::LoopSettings loop;
  loop.seconds = seconds;
  loop.stop = stop;
  const eng::LoopResult r = eng::DesktopLoop::run(program, *window_, loop);
  return {r.frames, r.why};
}

void DesktopApp::detach() { window_.reset(); }

FrontEnd::DriverFactory DesktopApp::scenario_driver() {
  const eng::FrontEndSettings fs = window_settings(false);  // a scenario runs its frames as fast as they draw
  // Captures only the copied settings, not `this`, so the factory does not depend on this object's
  // lifetime.
  return [fs](eng::Program& program) -> std::unique_ptr<ScenarioDriver> {
    program.scenes().set_paced_load_seconds(kPacedLoadSeconds);  // what a player sees, in fixed steps
    std::string why;
    auto front = eng::DesktopFrontEnd::attach(program, fs, why);
    if (!front) std::fprintf(stderr, "prankhouse: no window: %s\n", why.c_str());
    // A driver is returned even without a window; it gets the null front end together with the
    // reason.
    return std::make_unique<DesktopScenarioDriver>(std::move(front), why);
  };
}

}  // namespace app
