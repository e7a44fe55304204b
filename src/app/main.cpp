// prankhouse: the game. Thin on purpose: options in, the front-end picked (the window of DesktopApp,
// or none with --headless), then the one boot of GameBoot.
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DataFiles.h"
#include "app/DescribeTypes.h"
#include "app/DesktopApp.h"
#include "app/EventsCommand.h"
#include "app/GameBoot.h"
#include "app/HeadlessFrontEnd.h"

#ifndef PH_SOURCE_DIR
#define PH_SOURCE_DIR ""
#endif

namespace {
// A signal handler may do very little, so it only sets this flag, and the running app is handed
// its address to look at.
volatile std::sig_atomic_t g_stop = 0;
extern "C" void on_stop_signal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::string desktop_error;
  const app::DesktopOptions desktop = app::DesktopApp::take_options(args, desktop_error);
  if (!desktop_error.empty()) {
    std::fprintf(stderr, "prankhouse: %s\n(prankhouse --help lists the options)\n", desktop_error.c_str());
    return 2;
  }
  const app::CommandLine cl =
      app::CommandLine::parse(args, app::CommandLineEnvironment::from_process(PH_SOURCE_DIR));
  if (!cl.ok()) {
    std::fprintf(stderr, "prankhouse: %s\n(prankhouse --help lists the options)\n", cl.error.c_str());
    return 2;
  }
  if (cl.options.help) {
    std::fputs(app::CommandLine::usage().c_str(), stdout);
    return 0;
  }
  if (!app::check_data_pack(cl.options, stderr)) return 2;
  if (cl.options.events) return app::print_events(cl.options.data_dir, stdout, stderr);
  if (cl.options.describe_types) return app::print_types(stdout);
  // Ctrl-C ends the run between frames, so the saved store is flushed on the way out.
  std::signal(SIGINT, on_stop_signal);
  std::signal(SIGTERM, on_stop_signal);
  try {
    std::unique_ptr<app::FrontEnd> front;
    if (cl.options.headless) front = std::make_unique<app::HeadlessFrontEnd>();
    else front = std::make_unique<app::DesktopApp>(cl.options, desktop);
    return app::GameBoot::run(cl.options, *front, &g_stop);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "prankhouse: internal error: %s\n", e.what());
    return 1;
  }
}
