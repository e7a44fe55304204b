// Level play figures on a play scene (the fixture's by default; PH_LEVEL_BENCH_ROOT=<source tree>
// for the game's own "GamePlay", the whole house with level 2 switched on):
//  - the interaction controller's aim step plus its crosshair drawing, per frame, with the ray on a
//    door and with it on nothing;
//  - a whole frame with the walking teachers, with the controller on and off: the difference is
//    the controller's cost per frame (aim step, drawing, trigger contacts).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/PhysicsScenarioDriver.h"
#include "game/GameBehaviours.h"
#include "level/CrosshairReticle.h"
#include "level/Level_Manager.h"
#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/Store.h"

namespace {

std::string root() {
  if (const char* r = std::getenv("PH_LEVEL_BENCH_ROOT")) return r;
  return std::string(PH_SOURCE_DIR) + "/tests/fixtures/level";
}

// Where the player stands and what it looks at: in the fixture, before its door 3; in the game's
// house, at level 2's start point turned to the main door.
struct Look {
  const char* stand;
  const char* door;
};
Look door_look() {
  if (root().find("fixtures") != std::string::npos) return {"Stands/Door3", "House/Door3"};
  return {nullptr, "House/Ground/Doors/HouseDoor/Left"};
}

struct Level {
  eng::Program p;
  game::CrosshairReticle* controller = nullptr;
  explicit Level(int index) : p(options()) {
    p.store().set_int("Levels", index);
    if (!p.scenes().load_now("GamePlay")) return;
    p.frame(1.0 / 60);
    if (auto* lm = game::Level_Manager::instance().get()) lm->SkipCutScene();
    p.frame(1.0 / 60);
    controller = game::CrosshairReticle::Intance().get();
  }
  static eng::ProgramOptions options() {
    eng::ProgramOptions o;
    o.root_dir = root();
    o.log_console = false;
    o.deterministic_loading = true;
    o.registrars = {game::register_game_behaviours};
    return o;
  }
  // Stands before `stand` and looks at `target` (null: at nothing).
  bool look(const char* stand, const char* target) {
    eng::World& w = p.world();
    if (stand != nullptr) {
      eng::SceneObject* s = w.find_path(stand);
      if (s == nullptr || !app::PhysicsScenarioDriver::teleport_to(p, *s).empty()) return false;
      p.frame(1.0 / 60);
      eng::PhysicsWorld::of(p).sync_transforms();
    }
    eng::SceneObject* t = target != nullptr ? w.find_path(target) : nullptr;
    if (target != nullptr && t == nullptr) return false;
    return app::PhysicsScenarioDriver::aim_at(p, t).empty();
  }
};

void aim_and_draw(benchmark::State& state, const char* stand, const char* target) {
  Level level(1);
  if (level.controller == nullptr || !level.look(stand, target)) {
    state.SkipWithError("the play scene did not come up as expected");
    return;
  }
  game::CrosshairReticle& c = *level.controller;
  eng::Time& time = level.p.world().time();
  for (auto _ : state) {
    c.aim();
    c.on_gui();
    ++time.frame;  // a new frame's draw list, as the GUI pass would start it
  }
  state.counters["use"] = c.m_UseReticle ? 1 : 0;
}

void BM_AimAndCrosshair_OnADoor(benchmark::State& state) { aim_and_draw(state, door_look().stand, door_look().door); }
void BM_AimAndCrosshair_OnNothing(benchmark::State& state) { aim_and_draw(state, nullptr, nullptr); }
BENCHMARK(BM_AimAndCrosshair_OnADoor);
BENCHMARK(BM_AimAndCrosshair_OnNothing);

// A whole frame of level 2 with its teacher walking; the argument switches the controller.
void BM_Frame_TeacherWalking(benchmark::State& state) {
  Level level(1);
  if (level.controller == nullptr || !level.look(door_look().stand, door_look().door)) {
    state.SkipWithError("the play scene did not come up as expected");
    return;
  }
  level.controller->set_enabled(state.range(0) != 0);
  for (auto _ : state) level.p.frame(1.0 / 60);
}
BENCHMARK(BM_Frame_TeacherWalking)->ArgName("controller")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
