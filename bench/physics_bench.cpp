// Physics figures: the aim ray from the camera among 1,000 static colliders, and one whole frame of
// the play workload (2,000 objects, 500 per-frame behaviours, 1,000 static boxes, 50 trigger
// volumes, a walking character and its 3-unit aim ray), built in code and from the scene file
// bench/scenes/physics_workload.json (the same layout).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/input/ControlState.h"
#include "platform/physics/BoxShape.h"
#include "platform/physics/FirstPersonController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace {

class Spinner : public eng::Behaviour {
 public:
  float angle = 0.0f;
  void on_update() override { angle += world().time().delta * 90.0f; }
};

// What the crosshair does each frame: the centre ray of the main camera, 3 units long.
class AimProbe : public eng::Behaviour {
 public:
  int hits = 0;
  void on_update() override {
    eng::Camera* cam = eng::Camera::main(program());
    if (cam == nullptr) return;
    const eng::Ray r = cam->ray_through_viewport({0.5f, 0.5f});
    if (eng::PhysicsWorld::of(program()).raycast(r.origin, r.direction, 3.0f)) ++hits;
  }
};

void register_bench_types(eng::Registry& r) {
  r.add(eng::TypeBuilder<Spinner>("Spinner").build());
  r.add(eng::TypeBuilder<AimProbe>("AimProbe").build());
}

eng::ProgramOptions options() {
  eng::ProgramOptions o;
  o.log_console = false;
  o.registrars.push_back(register_bench_types);
  return o;
}

// The layout (bench/scenes/physics_workload.json has the same): a floor and 999 pillars on a 2 m
// grid, trigger volumes between them, the player in a corridor.
constexpr int kCols = 37;
constexpr int kRows = 27;
constexpr int kTriggers = 50;

void box(eng::World& w, const std::string& name, glm::vec3 pos, glm::vec3 size, bool trigger = false) {
  eng::SceneObject& g = w.create_object(name);
  g.transform().set_local_position(pos);
  auto& b = w.add_component<eng::BoxShape>(g);
  b.size = size;
  b.triggerVolume = trigger;
}

void build_statics(eng::World& w) {
  box(w, "Floor", {0, -0.5f, 0}, {80, 1, 80});
  for (int i = 0; i < kCols; ++i)
    for (int j = 0; j < kRows; ++j)
      box(w, "Pillar", {static_cast<float>(2 * i - 36), 1.0f, static_cast<float>(2 * j - 26)}, {0.5f, 2, 0.5f});
}

eng::SceneObject& build_player(eng::World& w) {
  eng::SceneObject& player = w.create_object("Player");
  player.set_tag("Player");
  player.transform().set_local_position({1, 0.9f, 1});
  auto& fpc = w.add_component<eng::FirstPersonController>(player);
  fpc.speed = 3.0f;
  eng::SceneObject& head = w.create_object("Head", &player);
  head.set_tag("MainCamera");
  head.transform().set_local_position({0, 0.7f, 0});
  w.add_component<eng::Camera>(head);
  fpc.cameraPivot = &head;
  return player;
}

void build_workload(eng::World& w) {
  build_statics(w);
  for (int k = 0; k < kTriggers; ++k)
    box(w, "Zone", {static_cast<float>(2 * (k % 10) - 9), 1.05f, static_cast<float>(2 * (k / 10) - 5)}, {1.2f, 2, 1.2f},
        true);
  eng::SceneObject& player = build_player(w);
  w.add_component<AimProbe>(player);
  for (int i = 0; i < 500; ++i) w.add_component<Spinner>(w.create_object("Spinner"));
  while (w.object_count() < 2000) w.create_object("Prop");
}

void walk(eng::Program& p) {
  auto& cs = p.state<eng::ControlState>();
  cs.move = {0.3f, 1.0f};
  cs.look = {1.0f, 0.0f};  // a slow circle that meets pillars and zones
}

void BM_CameraRay3_1000Static(benchmark::State& state) {
  eng::Program p(options());
  build_statics(p.world());
  eng::SceneObject& player = build_player(p.world());
  // Miss: down a corridor. Hit: turned towards a pillar 1.4 m away.
  if (state.range(0) == 1) player.transform().set_euler_angles({0, 45, 0});
  p.frame(1.0 / 60.0);
  eng::PhysicsWorld& physics = eng::PhysicsWorld::of(p);
  eng::Camera* cam = eng::Camera::main(p);
  int hits = 0;
  for (auto _ : state) {
    const eng::Ray r = cam->ray_through_viewport({0.5f, 0.5f});
    auto hit = physics.raycast(r.origin, r.direction, 3.0f);
    hits += hit.has_value() ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CameraRay3_1000Static)->Arg(0)->Arg(1);

void BM_LongRay100_1000Static(benchmark::State& state) {
  eng::Program p(options());
  build_statics(p.world());
  p.frame(1.0 / 60.0);
  eng::PhysicsWorld& physics = eng::PhysicsWorld::of(p);
  for (auto _ : state) {
    auto hit = physics.raycast({1, 1.6f, -27}, glm::normalize(glm::vec3(0.02f, 0, 1)), 100.0f);
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_LongRay100_1000Static);

// The per-step check of every collider's transform and fields when nothing has moved.
void BM_SyncUnmoved_1000Static(benchmark::State& state) {
  eng::Program p(options());
  build_statics(p.world());
  p.frame(1.0 / 60.0);
  eng::PhysicsWorld& physics = eng::PhysicsWorld::of(p);
  const auto before = physics.collider_updates();
  for (auto _ : state) physics.sync_transforms();
  state.counters["updates"] = static_cast<double>(physics.collider_updates() - before);
}
BENCHMARK(BM_SyncUnmoved_1000Static);

// One frame (one physics step) of N static boxes at rest and nothing else: what resting colliders
// cost per step.
void BM_RestingFrame(benchmark::State& state) {
  eng::Program p(options());
  const int n = static_cast<int>(state.range(0));
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  for (int i = 0; i < n; ++i) {
    eng::SceneObject& g = p.world().create_object("Crate");
    g.transform().set_position({static_cast<float>(2 * (i % side)), 0.5f, static_cast<float>(2 * (i / side))});
    p.world().add_component<eng::BoxShape>(g);
  }
  for (int i = 0; i < 20; ++i) p.frame(1.0 / 60.0);
  eng::PhysicsWorld& physics = eng::PhysicsWorld::of(p);
  const auto steps = physics.steps();
  for (auto _ : state) p.frame(1.0 / 60.0);
  state.counters["steps/frame"] = static_cast<double>(physics.steps() - steps) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RestingFrame)->Arg(1000)->Arg(10000);

// Ten frames to settle, then one measured frame per iteration, the character walking.
void time_workload_frames(benchmark::State& state, eng::Program& p) {
  walk(p);
  for (int i = 0; i < 10; ++i) p.frame(1.0 / 60.0);
  for (auto _ : state) {
    walk(p);
    p.frame(1.0 / 60.0);
  }
  state.counters["objects"] = static_cast<double>(p.world().object_count());
  state.counters["colliders"] = static_cast<double>(eng::PhysicsWorld::of(p).collider_count());
}

void BM_WorkloadFrame(benchmark::State& state) {
  eng::Program p(options());
  build_workload(p.world());
  time_workload_frames(state, p);
}
BENCHMARK(BM_WorkloadFrame);

// The same workload read from the scene file, with the aim ray added to its player.
void BM_WorkloadSceneFrame(benchmark::State& state) {
  eng::ProgramOptions o = options();
  o.root_dir = std::string(PH_SOURCE_DIR) + "/bench";
  eng::Program p(std::move(o));
  if (!p.scenes().load_now("physics_workload")) {
    state.SkipWithError("bench/scenes/physics_workload.json did not load");
    return;
  }
  eng::SceneObject* player = p.world().find_with_tag("Player");
  if (player == nullptr) {
    state.SkipWithError("no Player in the workload scene");
    return;
  }
  p.world().add_component<AimProbe>(*player);
  time_workload_frames(state, p);
}
BENCHMARK(BM_WorkloadSceneFrame);

// One move of the character up the stairs fixture (risers 0.17 m, treads 0.28 m): the collide-and-
// slide with its step-up, which runs up to four passes while a riser stops the plain move. Back to
// the foot of the flight at the landing.
void BM_CharacterOnStairs(benchmark::State& state) {
  eng::ProgramOptions o = options();
  o.root_dir = std::string(PH_SOURCE_DIR) + "/tests/fixtures/physics";
  eng::Program p(std::move(o));
  if (!p.scenes().load_now("Stairs")) {
    state.SkipWithError("tests/fixtures/physics/scenes/Stairs.json did not load");
    return;
  }
  eng::SceneObject& boy = p.world().create_object("Boy");
  boy.transform().set_position({0.0f, 0.725f, 0.0f});
  auto& c = p.world().add_component<eng::FirstPersonController>(boy);
  c.radius = 0.25f;
  c.height = 1.45f;
  c.speed = 1.6f;
  for (int i = 0; i < 5; ++i) p.frame(1.0 / 60);
  double flights = 0;
  for (auto _ : state) {
    c.drive({0.0f, 1.0f}, {0.0f, 0.0f}, 1.0f / 60.0f);
    if (boy.transform().position().z > 6.0f) {
      state.PauseTiming();
      flights += 1;
      boy.transform().set_position({0.0f, 0.725f, 0.0f});
      c.drive({0.0f, 0.0f}, {0.0f, 0.0f}, 1.0f / 60.0f);
      state.ResumeTiming();
    }
  }
  state.counters["flights"] = flights;
}
BENCHMARK(BM_CharacterOnStairs);

}  // namespace

BENCHMARK_MAIN();
