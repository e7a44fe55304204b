#pragma once
// The executable's options:
//   prankhouse [--headless] [--scenario FILE] [--autoplay [LEVEL|all]] [--autoplay-verbose]
//              [--autoplay-ignore-hints] [--autoplay-plan win|caught|timeout] [--autoplay-shots DIR]
//              [--data-dir DIR] [--platform android|ios|other]
//              [--screen WxH] [--safe-area L,T,R,B] [--root DIR] [--data-pack FILE] [--seconds N]
//              [--log-file F] [--banner-test]
//              [--events] [--describe-types] [--help]
// Each option with a value takes it as the next argument or after '=' (`--screen=1920x1080`).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoplayPlan.h"
#include "platform/core/Platform.h"

namespace app {

// The banner position test screen's scene, reached with --banner-test.
inline constexpr const char* kBannerTestScene = "BannerTest";

struct AppOptions {
  bool headless = false;         // no window (the only mode until the desktop front-end lands)
  std::string scenario;          // run this scenario and exit with its result
  bool autoplay = false;         // the game plays itself
  std::vector<int> autoplay_levels;  // --autoplay LEVEL (1..10) or all (every level in order)
  bool autoplay_verbose = false;       // say each step: what the screen said, where, what is pressed
  bool autoplay_ignore_hints = false;  // play by the guide arrow alone
  AutoplayPlan autoplay_plan = AutoplayPlan::Win;  // a losing plan plays one level only
  std::string autoplay_shots;    // window runs: save screenshots along the way into this folder
  std::vector<std::string> autoplay_shot_moments;  // with autoplay_shots: only these moments (none: all)
  std::string data_dir;          // the saved store's folder (resolved: never empty)
  eng::Platform platform = eng::Platform::Other;
  int screen_width = 1280;
  int screen_height = 720;
  std::array<float, 4> safe_insets{};  // --safe-area: pixels in from the left, top, right, bottom
  std::string root;              // holds scenes/, resources/, assets/ (resolved: never empty)
  std::string data_pack;         // read scenes, resources and assets from this pack instead of root
  std::optional<double> seconds; // game runs: stop after this much frame time; none: until quit
  std::string log_file;          // also write the log here
  bool events = false;            // print the saved analytics events and exit
  bool banner_test = false;       // start at the banner test screen ("BannerTest")
  bool describe_types = false;    // print the behaviour types as JSON and exit
  bool help = false;
};

// What parsing looks at besides the arguments, so tests can pin it.
struct CommandLineEnvironment {
  std::string current_dir;    // the working directory
  std::string source_dir;     // the source tree baked into the build (PH_SOURCE_DIR)
  std::string xdg_data_home;  // $XDG_DATA_HOME, may be empty
  std::string home;           // $HOME, may be empty
  // From the running process (getcwd, getenv) and the given source folder.
  [[nodiscard]] static CommandLineEnvironment from_process(std::string source_dir);
};

struct CommandLine {
  AppOptions options;
  std::string error;  // not empty: a bad command line; print it with the usage hint, exit 2
  [[nodiscard]] bool ok() const noexcept { return error.empty(); }

  // `args` without the program name.
  [[nodiscard]] static CommandLine parse(const std::vector<std::string>& args, const CommandLineEnvironment& env);
  [[nodiscard]] static std::string usage();
};

}  // namespace app
