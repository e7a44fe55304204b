// Navigation query cost: one route across a house, on the graph alone and with the way checks
// (ray casts) of a walker joining the graph in the nav test fixture's house.
#include <benchmark/benchmark.h>

#include <string>

#include "game/GameBehaviours.h"
#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/nav/NavGraph.h"
#include "platform/nav/NavSteering.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

// Two storeys of 6 x 5 rooms, 4 m apart, every pair of neighbours joined through a door (a point
// on each side of it), one staircase: 60 rooms, 98 doors, 258 points, a few hundred links.
eng::NavGraph& house(eng::NavGraph& g) {
  constexpr int kW = 6, kD = 5, kFloors = 2;
  auto room = [](int f, int x, int z) { return "R" + std::to_string(f) + "_" + std::to_string(x) + "_" + std::to_string(z); };
  for (int f = 0; f < kFloors; ++f)
    for (int x = 0; x < kW; ++x)
      for (int z = 0; z < kD; ++z)
        g.points.push_back({room(f, x, z), {x * 4.0f, f * 3.0f, z * 4.0f}, eng::NavKind::Room});
  auto door = [&](int f, int x0, int z0, int x1, int z1) {
    const glm::vec3 a = g.points[static_cast<std::size_t>(g.find(room(f, x0, z0)))].at;
    const glm::vec3 b = g.points[static_cast<std::size_t>(g.find(room(f, x1, z1)))].at;
    const glm::vec3 mid = (a + b) * 0.5f;
    const glm::vec3 step = glm::normalize(b - a) * 0.6f;
    const std::string n = room(f, x0, z0) + ">" + room(f, x1, z1);
    g.points.push_back({n + "/a", mid - step, eng::NavKind::Doorway});
    g.points.push_back({n + "/b", mid + step, eng::NavKind::Doorway});
    g.links.list.push_back({room(f, x0, z0), n + "/a", {}});
    g.links.list.push_back({n + "/a", n + "/b", {}});
    g.links.list.push_back({n + "/b", room(f, x1, z1), {}});
  };
  for (int f = 0; f < kFloors; ++f)
    for (int x = 0; x < kW; ++x)
      for (int z = 0; z < kD; ++z) {
        if (x + 1 < kW) door(f, x, z, x + 1, z);
        if (z + 1 < kD) door(f, x, z, x, z + 1);
      }
  g.points.push_back({"StairsFoot", {0.0f, 0.0f, 1.5f}, eng::NavKind::Stairs});
  g.points.push_back({"StairsHead", {0.0f, 3.0f, 2.5f}, eng::NavKind::Stairs});
  g.links.list.push_back({room(0, 0, 0), "StairsFoot", {}});
  g.links.list.push_back({"StairsFoot", "StairsHead", {}});
  g.links.list.push_back({"StairsHead", room(1, 0, 0), {}});
  (void)g.check();
  return g;
}

// From the far corner of the ground floor to the far corner upstairs, through the stairs.
void BM_NavPathAcrossTheHouse(benchmark::State& state) {
  eng::NavGraph g;
  house(g);
  const int from = g.find("R0_5_4");
  const int to = g.find("R1_5_4");
  std::size_t points = 0;
  for (auto _ : state) {
    const std::vector<int> p = g.path(from, to);
    points = p.size();
    benchmark::DoNotOptimize(p.data());
  }
  state.counters["graph_points"] = static_cast<double>(g.points.size());
  state.counters["path_points"] = static_cast<double>(points);
}
BENCHMARK(BM_NavPathAcrossTheHouse)->Unit(benchmark::kMicrosecond);

// A route between two floor positions, joining the graph where a straight walk is clear.
void BM_NavRouteAcrossTheHouse(benchmark::State& state) {
  eng::NavGraph g;
  house(g);
  for (auto _ : state) {
    const eng::NavRoute r = g.route({20.3f, 0.0f, 16.2f}, {19.6f, 3.0f, 15.8f});
    benchmark::DoNotOptimize(r.legs.data());
  }
}
BENCHMARK(BM_NavRouteAcrossTheHouse)->Unit(benchmark::kMicrosecond);

// The walker's query in the fixture house: ray-cast way checks (three rays a check) to join and
// leave the graph, from the hall to the landing up the stairs.
void BM_NavRouteWithWayChecks(benchmark::State& state) {
  eng::ProgramOptions o;
  o.log_console = false;
  o.root_dir = PH_SOURCE_DIR "/tests/fixtures/nav";
  eng::Program program(std::move(o));
  if (!program.scenes().load_now("House")) {
    state.SkipWithError("the nav fixture's House did not load");
    return;
  }
  eng::SceneObject* nav = program.world().find_path("Nav");
  const auto* g = nav != nullptr ? nav->get_component<eng::NavGraph>() : nullptr;
  if (g == nullptr) {
    state.SkipWithError("no NavGraph in the fixture");
    return;
  }
  eng::PhysicsWorld& physics = eng::PhysicsWorld::of(program);
  physics.sync_transforms();
  const eng::NavGraph::ClearWay clear = eng::walk_check(physics, program.world().find_path("Player"), nullptr);
  for (auto _ : state) {
    const eng::NavRoute r = g->route({5.0f, 0.0f, -3.0f}, {-6.0f, 1.0f, 4.0f}, clear);
    benchmark::DoNotOptimize(r.legs.data());
  }
}
BENCHMARK(BM_NavRouteWithWayChecks)->Unit(benchmark::kMicrosecond);

// The play scene's own graph (written by housegen): from the garden gate, through the house and up
// the stairs to the table in the upstairs family room, with the way checks.
void BM_NavRouteInThePlayScene(benchmark::State& state) {
  eng::ProgramOptions o;
  o.log_console = false;
  o.root_dir = PH_SOURCE_DIR;
  o.deterministic_loading = true;
  o.registrars = {game::register_game_behaviours};
  eng::Program program(std::move(o));
  eng::SceneObject* nav = program.scenes().load_now("GamePlay") ? program.world().find_path("Nav") : nullptr;
  const auto* g = nav != nullptr ? nav->get_component<eng::NavGraph>() : nullptr;
  if (g == nullptr) {
    state.SkipWithError("the play scene has no NavGraph");
    return;
  }
  eng::PhysicsWorld& physics = eng::PhysicsWorld::of(program);
  physics.sync_transforms();
  const eng::NavGraph::ClearWay clear = eng::walk_check(physics, nullptr, nullptr);
  std::size_t legs = 0;
  float length = 0.0f;
  for (auto _ : state) {
    const eng::NavRoute r = g->route({-9.75f, 0.05f, 12.4f}, {5.0f, 3.65f, -5.58f}, clear);
    legs = r.legs.size();
    length = r.length;
    benchmark::DoNotOptimize(r.legs.data());
  }
  state.counters["graph_points"] = static_cast<double>(g->points.size());
  state.counters["legs"] = static_cast<double>(legs);
  state.counters["metres"] = static_cast<double>(length);
}
BENCHMARK(BM_NavRouteInThePlayScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
