#pragma once
// The executable's windowed mode (everything but --headless):
//  - a game run opens the window with the desktop device (cursor, screen saver, addresses opened
//    with the system's handler), starts the first scene of the build and runs the DesktopLoop
//    until the game quits, the window closes, --seconds are up or Ctrl-C;
//  - a scenario run is the headless runner's, with the window attached to its program so the
//    player-visible state is drawn every frame and `screenshot FILE` saves it.
// Exit codes as the headless runner's: 0 done or passed, 1 failed or could not start, 2 bad input.
#include <csignal>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace app {

struct DesktopOptions {
  bool fullscreen = false;
  bool vsync = true;  // scenario runs never wait for the screen
};

class DesktopApp {
 public:
  DesktopApp(app::AppOptions options, DesktopOptions desktop);

  void set_stop_flag(const volatile std::sig_atomic_t* flag) noexcept { stop_flag_ = flag; }
  [[nodiscard]] int run();

  // Takes the desktop's own options out of the arguments (before the shared command line sees
  // them): --fullscreen, --no-vsync.
  [[nodiscard]] static DesktopOptions take_options(std::vector<std::string>& args);

 private:
  int run_scenario();
  int run_game();
  [[nodiscard]] bool prepare_data_dir() const;

  app::AppOptions options_;
  DesktopOptions desktop_;
  const volatile std::sig_atomic_t* stop_flag_ = nullptr;
};

}  // namespace app
