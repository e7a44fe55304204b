// The game on Android: SDL's activity (the package's PrankhouseActivity) loads libmain.so, built
// from this file and the rest of the game, and calls SDL_main on the game's own thread. There is no
// command line; AndroidApp says what a launch runs with. The one file of the app layer that names
// SDL: its entry point is SDL's contract (src/app itself touches no SDL).
#include <cstdio>
#include <optional>
#include <string>

#include "app/AndroidApp.h"
#include "app/GameBoot.h"

extern "C" int SDL_main(int argc, char* argv[]);

extern "C" int SDL_main(int /*argc*/, char* /*argv*/[]) {
  std::string why;
  const std::optional<app::AppOptions> options = app::AndroidApp::launch_options(why);
  if (!options) {
    std::fprintf(stderr, "prankhouse: %s\n", why.c_str());
    return 1;
  }
  app::AndroidApp front(*options);
  // The activity ends the process when it is done; a stop is never asked otherwise.
  return app::GameBoot::play(*options, front, nullptr);
}
