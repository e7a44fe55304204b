// The game's own play scene (scenes/GamePlay.json, the whole house with its ten levels):
//  - BM_LoadPlayScene: parse, build and bring to life the full scene in process (a load by build
//    index, as "Restart" does);
//  - BM_PlaySceneFrame: one headless frame with one level's content switched on and the player
//    standing in the house (the scene's walking teachers, doors, triggers and physics at work).
// The boot's peak memory and the windowed walk are whole-process figures: bench/house_boot_memory.sh
// and bench/house_walk_window.sh.
#include <benchmark/benchmark.h>

#include "game/GameBehaviours.h"
#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"

namespace {

eng::ProgramOptions options() {
  eng::ProgramOptions o;
  o.root_dir = PH_SOURCE_DIR;
  o.log_console = false;
  o.deterministic_loading = true;
  o.registrars = {game::register_game_behaviours};
  return o;
}

void BM_LoadPlayScene(benchmark::State& state) {
  eng::Program p(options());
  std::size_t objects = 0;
  for (auto _ : state) {
    if (!p.scenes().load_now("GamePlay")) {
      state.SkipWithError("GamePlay did not load");
      return;
    }
    objects = p.world().object_count();
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_LoadPlayScene)->Unit(benchmark::kMillisecond);

void BM_PlaySceneFrame(benchmark::State& state) {
  eng::Program p(options());
  p.store().set_int("Levels", static_cast<int>(state.range(0)) - 1);
  if (!p.scenes().load_now("GamePlay")) {
    state.SkipWithError("GamePlay did not load");
    return;
  }
  eng::World& w = p.world();
  eng::SceneObject* level = w.find_path("Levels/Level" + std::to_string(state.range(0)));
  eng::SceneObject* player = w.find_path("Player");
  eng::SceneObject* start = w.find_path("Levels/Start/StartPosition" + std::to_string(state.range(0)));
  if (level == nullptr || player == nullptr || start == nullptr) {
    state.SkipWithError("the level's root, the player or its start point is missing");
    return;
  }
  level->set_active(true);
  player->set_active(true);
  player->transform().set_position(start->transform().position());
  for (int i = 0; i < 120; ++i) p.frame(1.0 / 60);  // settle: everything has started and landed
  for (auto _ : state) p.frame(1.0 / 60);
}
BENCHMARK(BM_PlaySceneFrame)->Arg(3)->Arg(9)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
