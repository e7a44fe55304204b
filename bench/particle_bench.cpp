// Particles on the simulation side: one frame of 2,000 live particles (ageing, moving, dying and
// being born at the steady rate that keeps 2,000 alive), and the sorted draw list built from them.
#include <benchmark/benchmark.h>

#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/ParticleDrawList.h"
#include "platform/render/ParticleEmitter.h"

namespace {

eng::ProgramOptions options() {
  eng::ProgramOptions o;
  o.log_console = false;
  return o;
}

// Four effects of 500 each, as a busy finale has (fire, smoke, foam, drops).
struct Scene {
  eng::Program program{options()};
  std::vector<eng::ParticleEmitter*> emitters;
  Scene() {
    eng::World& w = program.world();
    const eng::SceneId s = w.begin_scene("Bench", 0, "bench");
    for (int i = 0; i < 4; ++i) {
      eng::SceneObject& o = w.create_object("Effect" + std::to_string(i), s);
      o.transform().set_position({static_cast<float>(i), 0.0f, 5.0f});
      auto& e = dynamic_cast<eng::ParticleEmitter&>(w.add_component(o, *program.registry().find("ParticleEmitter")));
      e.maxParticles = 500;
      e.lifetime = 2.0f;
      e.lifetimeSpread = 0.0f;
      e.rate = 250.0f;  // 500 alive at 2 s each
      e.acceleration = {0.0f, 0.5f, 0.0f};
      emitters.push_back(&e);
    }
    w.activate_scene(s);
    for (int f = 0; f < 180; ++f)
      for (auto* e : emitters) e->simulate(1.0f / 60.0f);
  }
  [[nodiscard]] std::size_t alive() const {
    std::size_t n = 0;
    for (auto* e : emitters) n += e->alive();
    return n;
  }
};

void BM_Particles2000Simulate(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    for (auto* e : scene.emitters) e->simulate(1.0f / 60.0f);
    benchmark::DoNotOptimize(scene.emitters.front()->particles().data());
  }
  state.counters["alive"] = static_cast<double>(scene.alive());
}
BENCHMARK(BM_Particles2000Simulate)->Unit(benchmark::kMicrosecond);

void BM_Particles2000DrawList(benchmark::State& state) {
  Scene scene;
  eng::ParticleDrawList list;
  for (auto _ : state) {
    list.begin({0, 1, 0}, {0, 0, 1});
    for (auto* e : scene.emitters) list.add(*e);
    list.finish();
    benchmark::DoNotOptimize(list.blended().data());
  }
  state.counters["alive"] = static_cast<double>(scene.alive());
}
BENCHMARK(BM_Particles2000DrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
