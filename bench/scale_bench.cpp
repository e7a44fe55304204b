// Scale figures: the physics workload scene tiled 1x, 10x and 50x (about 2,000, 20,000 and 100,000
// objects), the play scene's level roots, and a switch into the play scene.
//
//   BM_TiledLoad/N              parse, build, activation and the first frame after it (ms each),
//                               and the depth of the broadphase's trees after it
//   BM_SteadyFrame/N/off        one frame of N tiles, all on (off=0) or all but one off (off=1)
//   BM_UnloadBeforeFirstStep/N  unloading N tiles before their first physics step
//   BM_SwitchOnRoot2000         switching on a root of 2,000 colliders, and the frame it happens in
//   BM_SwitchIntoPlayScene      menu -> play scene through a background load: the worst frame, peak
//                               RSS during the switch, and RSS after switching back and unloading
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/GameBehaviours.h"
#include "platform/core/Program.h"
#include "platform/core/SceneBuilder.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

constexpr double kFrame = 1.0 / 60;
using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

double rss_mib() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peak_rss_mib() {
  rusage u {};
  ::getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// A root folder with scenes/Tiled<N>.json: N copies of the workload's objects, each under its own
// root 100 m apart; the player stays in the first. Roots past `on` start switched off.
std::filesystem::path tiled_root(int tiles, int on) {
  const auto root = std::filesystem::temp_directory_path() /
                    ("prankhouse-scale-" + std::to_string(tiles) + "-" + std::to_string(on));
  const std::string name = "Tiled";
  std::filesystem::create_directories(root / "scenes");
  std::filesystem::copy(std::string(PH_SOURCE_DIR) + "/bench/scenes/templates", root / "scenes/templates",
                        std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
  std::ifstream in(std::string(PH_SOURCE_DIR) + "/bench/scenes/physics_workload.json");
  const nlohmann::json work = nlohmann::json::parse(in);
  nlohmann::json scene = {{"name", name}, {"objects", nlohmann::json::array()}};
  for (int t = 0; t < tiles; ++t) {
    nlohmann::json tile = {{"name", "Tile" + std::to_string(t)},
                           {"position", {t * 100, 0, 0}},
                           {"children", nlohmann::json::array()}};
    if (t >= on) tile["active"] = false;
    for (const auto& o : work["objects"]) {
      if (o.value("tag", "") == "Player") {
        if (t == 0) scene["objects"].push_back(o);
        continue;
      }
      tile["children"].push_back(o);
    }
    scene["objects"].push_back(std::move(tile));
  }
  std::ofstream(root / "scenes/build.json") << R"({"scenes": ["Tiled"]})";
  std::ofstream(root / "scenes/Tiled.json") << scene.dump();
  return root;
}

eng::ProgramOptions engine_options(const std::filesystem::path& root) {
  eng::ProgramOptions o;
  o.root_dir = root.string();
  o.log_console = false;
  return o;
}

void BM_TiledLoad(benchmark::State& state) {
  const int tiles = static_cast<int>(state.range(0));
  const auto root = tiled_root(tiles, tiles);
  double parse = 0, build = 0, activate = 0, first = 0;
  std::size_t objects = 0;
  int depth = 0;
  for (auto _ : state) {
    eng::Program p(engine_options(root));
    auto t = Clock::now();
    auto doc = p.scenes().loader().load("Tiled");
    parse += ms_since(t);
    t = Clock::now();
    eng::SceneBuilder builder(p.world(), std::move(doc), 0);
    while (!builder.step(1u << 30)) {
    }
    if (!builder.finish()) {
      state.SkipWithError("the tiled scene did not build");
      return;
    }
    build += ms_since(t);
    t = Clock::now();
    builder.activate();
    activate += ms_since(t);
    t = Clock::now();
    p.frame(kFrame);
    first += ms_since(t);
    objects = p.world().object_count();
    depth = eng::PhysicsWorld::of(p).broadphase_depth();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["parse_ms"] = parse / n;
  state.counters["build_ms"] = build / n;
  state.counters["activate_ms"] = activate / n;
  state.counters["first_frame_ms"] = first / n;
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["tree_depth"] = depth;
}
BENCHMARK(BM_TiledLoad)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SteadyFrame(benchmark::State& state) {
  const int tiles = static_cast<int>(state.range(0));
  const auto root = tiled_root(tiles, state.range(1) != 0 ? 1 : tiles);
  eng::Program p(engine_options(root));
  if (!p.scenes().load_now("Tiled")) {
    state.SkipWithError("the tiled scene did not load");
    return;
  }
  for (int i = 0; i < 10; ++i) p.frame(kFrame);
  for (auto _ : state) p.frame(kFrame);
  state.counters["objects"] = static_cast<double>(p.world().object_count());
  state.counters["colliders_on"] = static_cast<double>(eng::PhysicsWorld::of(p).collider_count());
}
BENCHMARK(BM_SteadyFrame)->Args({1, 0})->Args({10, 0})->Args({10, 1})->Unit(benchmark::kMicrosecond);

// A scene unloaded before its first physics step: every collider is still in the moved list.
void BM_UnloadBeforeFirstStep(benchmark::State& state) {
  const auto root = tiled_root(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)));
  double colliders = 0, unload = 0;
  for (auto _ : state) {
    eng::Program p(engine_options(root));
    (void)p.scenes().load_now("Tiled");
    colliders = static_cast<double>(eng::PhysicsWorld::of(p).collider_count());
    const auto t = Clock::now();
    p.world().unload_all();
    unload += ms_since(t);
  }
  state.counters["unload_ms"] = unload / static_cast<double>(state.iterations());
  state.counters["colliders"] = colliders;
}
BENCHMARK(BM_UnloadBeforeFirstStep)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);

// A level root of 2,000 box colliders, off until the measured frame.
void BM_SwitchOnRoot2000(benchmark::State& state) {
  const auto root = std::filesystem::temp_directory_path() / "prankhouse-scale-root2000";
  std::filesystem::create_directories(root / "scenes");
  nlohmann::json level = {{"name", "Level"}, {"active", false}, {"children", nlohmann::json::array()}};
  for (int i = 0; i < 2000; ++i)
    level["children"].push_back({{"name", "Box" + std::to_string(i)},
                                 {"position", {(i % 50) * 2, 0, (i / 50) * 2}},
                                 {"components", {{{"type", "BoxShape"}, {"size", {1, 1, 1}}}}}});
  nlohmann::json scene = {{"name", "Levels"}, {"objects", {level}}};
  std::ofstream(root / "scenes/build.json") << R"({"scenes": ["Levels"]})";
  std::ofstream(root / "scenes/Levels.json") << scene.dump();
  double worst = 0, set_active = 0;
  for (auto _ : state) {
    eng::Program p(engine_options(root));
    (void)p.scenes().load_now("Levels");
    p.frame(kFrame);
    eng::SceneObject* l = p.world().find_path("Level");
    auto t = Clock::now();
    l->set_active(true);
    set_active += ms_since(t);
    p.frame(kFrame);
    worst = std::max(worst, ms_since(t));
  }
  state.counters["set_active_ms"] = set_active / static_cast<double>(state.iterations());
  state.counters["with_its_frame_worst_ms"] = worst;
}
BENCHMARK(BM_SwitchOnRoot2000)->Unit(benchmark::kMillisecond)->Iterations(10);

// Menu -> play scene -> menu, as the game does it (background loads, frames as fast as they go).
void BM_SwitchIntoPlayScene(benchmark::State& state) {
  eng::ProgramOptions o;
  o.root_dir = PH_SOURCE_DIR;
  o.log_console = false;
  o.registrars = {game::register_game_behaviours};
  double worst = 0, peak = 0, after = 0, before = 0;
  for (auto _ : state) {
    eng::Program p(std::move(o));
    if (!p.scenes().load_now("MainMenu")) {
      state.SkipWithError("MainMenu did not load");
      return;
    }
    p.frame(kFrame);
    before = rss_mib();
    auto op = p.scenes().load_async("GamePlay");
    if (op == nullptr) {
      state.SkipWithError("GamePlay is not in the build");
      return;
    }
    while (!op->is_done()) {
      const auto t = Clock::now();
      p.frame(kFrame);
      worst = std::max(worst, ms_since(t));
      peak = std::max(peak, rss_mib());
    }
    for (int i = 0; i < 3; ++i) {
      const auto t = Clock::now();
      p.frame(kFrame);
      worst = std::max(worst, ms_since(t));
    }
    (void)p.scenes().load_now("MainMenu");
    p.frame(kFrame);
    after = rss_mib();
  }
  state.counters["worst_frame_ms"] = worst;
  state.counters["rss_menu_MiB"] = before;
  state.counters["rss_peak_MiB"] = std::max(peak, rss_mib());
  state.counters["rss_after_unload_MiB"] = after;
  state.counters["peak_rss_process_MiB"] = peak_rss_mib();
}
BENCHMARK(BM_SwitchIntoPlayScene)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
