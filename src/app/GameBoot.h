#pragma once
// The one boot of the executable, whatever the front-end (FrontEnd.h): a scenario or the automatic
// player goes to the headless runner with the front-end's driver; a game run gets its data folder
// made ready, the program made from the command line's options, the front-end attached, the first
// scene of the build (or the banner test screen) started, then the front-end's frames.
// Exit codes: 0 done or passed, 1 failed or could not start, 2 bad input (a bad data folder).
#include <csignal>
#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/FrontEnd.h"

namespace app {

class GameBoot {
 public:
  [[nodiscard]] static int run(const AppOptions& options, FrontEnd& front, const volatile std::sig_atomic_t* stop,
                               std::FILE* out = stdout, std::FILE* err = stderr);
  // A game run on this front-end.
  [[nodiscard]] static int play(const AppOptions& options, FrontEnd& front, const volatile std::sig_atomic_t* stop,
                                std::FILE* err = stderr);
  // What every run's program is made with, scenes from `root`; the front-end adds its own.
  [[nodiscard]] static eng::ProgramOptions program_options(const AppOptions& options, const std::string& root);
};

}  // namespace app
