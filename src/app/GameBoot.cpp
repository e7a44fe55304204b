/*
 * Boots a run of the game for whichever front-end it is handed. run() sends a scenario or the
 * automatic player to HeadlessApp and anything else to play(), which builds the program, attaches
 * the front-end, loads the first scene and hands over to the front-end's frames. Both routes build
 * on program_options(), so scenes, files and behaviours are set up alike. In play() the front-end
 * must configure the options before the program is made from them, and attach to it before a scene
 * loads.
 */
#include "app/GameBoot.h"

#include "app/DataFiles.h"
#include "app/DataFolder.h"
#include "app/HeadlessApp.h"
#include "game/GameBehaviours.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

namespace app {

namespace {

// Lets go of the front-end before the program goes, on every way out.
class Attached {
 public:
  explicit Attached(FrontEnd& front) : front_(front) {}
  ~Attached() { front_.detach(); }
  Attached(const Attached&) = delete;
  Attached& operator=(const Attached&) = delete;

 private:
  FrontEnd& front_;
};

}  // namespace

eng::ProgramOptions GameBoot::program_options(const AppOptions& options, const std::string& root) {
  eng::ProgramOptions p;
  p.root_dir = root;
  p.data_dir = options.data_dir;
  p.platform = options.platform;
  p.screen_width = options.screen_width;
  p.screen_height = options.screen_height;
  p.safe_insets = options.safe_insets;
  p.log_console = true;
  p.log_file = options.log_file;
  p.make_files = data_files(options);
  p.registrars.emplace_back(game::register_game_behaviours);
  return p;
}

int GameBoot::run(const AppOptions& options, FrontEnd& front, const volatile std::sig_atomic_t* stop, std::FILE* out,
                  std::FILE* err) {
  if (options.scenario.empty() && !options.autoplay) return play(options, front, stop, err);
  // A scenario or the automatic player runs as headless runs do, the front-end joining as a driver.
  AppOptions o = options;
  // Keeps HeadlessApp::run() from printing its notice about a missing window.
  o.headless = true;
  HeadlessApp runner(o, out, err);
  runner.set_stop_flag(stop);
  if (FrontEnd::DriverFactory driver = front.scenario_driver()) runner.add_driver_factory(std::move(driver));
  return runner.run();
}

int GameBoot::play(const AppOptions& options, FrontEnd& front, const volatile std::sig_atomic_t* stop, std::FILE* err) {
  if (!DataFolder::prepare(options.data_dir, DataFolder::fresh_asked(), err)) return 2;
  eng::ProgramOptions p = program_options(options, options.root);
  front.configure(p);
  eng::Program program(p);
  program.log().set_capture(false);  // a long run would keep every line otherwise
  // Made before attach() so that a failed attach is detached too, and declared after `program` so
  // that it is destroyed first, while the program still exists.
  const Attached attached(front);
  if (const std::string why = front.attach(program); !why.empty()) {
    std::fprintf(err, "prankhouse: %s\n", why.c_str());
    return 1;
  }
  eng::SceneManager& scenes = program.scenes();
  // Tested apart from loading because the message further down reads the list's first entry, which
  // an empty list does not have.
  if (scenes.build_list().empty()) {
    std::fprintf(err, "prankhouse: no scenes to start in %s (scenes/build.json is missing, malformed or empty)\n",
                 options.root.c_str());
    return 1;
  }
  if (options.banner_test ? !scenes.load_now(std::string(kBannerTestScene)) : !scenes.load_now(0)) {
    std::fprintf(err, "prankhouse: the first scene \"%s\" did not load (the log says why)\n",
                 scenes.build_list().front().c_str());
    return 1;
  }
  const RunEnd end = front.run(program, options.seconds, stop);
  program.log().info(std::string(front.name()) + " run ended after " + std::to_string(end.frames) +
                     " frames: " + end.why);
  return 0;
}

}  // namespace app
