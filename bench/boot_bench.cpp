// Boot figures: program start to the main menu's first frame, without the splash's fixed 2 s wait,
// split into its phases. Headless, the game's own scenes and an in-memory store.
#include <benchmark/benchmark.h>

#include "flow/Splash.h"
#include "game/GameBehaviours.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"

namespace {

constexpr double kFrame = 1.0 / 60;

eng::ProgramOptions options() {
  eng::ProgramOptions o;
  o.root_dir = PH_SOURCE_DIR;
  o.log_console = false;
  o.registrars = {game::register_game_behaviours};
  return o;
}

// Frames as fast as they go until the menu is the active scene (the parse runs on a worker).
void frames_until_menu(eng::Program& p) {
  while (p.scenes().active_name() != "MainMenu") p.frame(kFrame);
}

// The whole road: program, splash, splash wait skipped, background load of the menu, its first frame.
void BM_BootToMenuFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    eng::Program p(options());
    if (!p.scenes().load_now("Splash")) state.SkipWithError("Splash did not load");
    p.frame(kFrame);
    p.world().find_path("Splash")->get_component<game::Splash>()->loading = true;
    frames_until_menu(p);
    p.frame(kFrame);
  }
}
BENCHMARK(BM_BootToMenuFirstFrame)->Unit(benchmark::kMillisecond);

void BM_ProgramStart(benchmark::State& state) {
  for (auto _ : state) {
    eng::Program p(options());
    benchmark::DoNotOptimize(&p);
  }
}
BENCHMARK(BM_ProgramStart)->Unit(benchmark::kMillisecond);

void BM_SplashLoadAndFirstFrame(benchmark::State& state) {
  eng::Program p(options());
  for (auto _ : state) {
    if (!p.scenes().load_now("Splash")) state.SkipWithError("Splash did not load");
    p.frame(kFrame);
  }
}
BENCHMARK(BM_SplashLoadAndFirstFrame)->Unit(benchmark::kMillisecond);

// The menu read, built and brought to life on the main thread at once (no worker, no frames).
void BM_MenuLoadNow(benchmark::State& state) {
  eng::Program p(options());
  for (auto _ : state) {
    if (!p.scenes().load_now("MainMenu")) state.SkipWithError("MainMenu did not load");
  }
}
BENCHMARK(BM_MenuLoadNow)->Unit(benchmark::kMillisecond);

// One frame of the menu once it runs.
void BM_MenuFrame(benchmark::State& state) {
  eng::Program p(options());
  if (!p.scenes().load_now("MainMenu")) state.SkipWithError("MainMenu did not load");
  for (auto _ : state) p.frame(kFrame);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
