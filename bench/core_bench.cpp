// Engine core figures: frame cost, find by tag, delayed calls.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Program.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace {

class Spinner : public eng::Behaviour {
 public:
  float angle = 0.0f;
  // Scaled by the frame's delta, so the angle grows by 90 per second of frame time, or 1.5 in a
  // frame of 1/60 s.
  void on_update() override { angle += world().time().delta * 90.0f; }
};

class Target : public eng::Behaviour {
 public:
  int hits = 0;
  void Hit() { ++hits; }
};

void register_bench_types(eng::Registry& r) {
  r.add(eng::TypeBuilder<Spinner>("Spinner").build());
  // The string is the name that `invoke("Hit", ...)` passes below, so the two must stay the same.
  r.add(eng::TypeBuilder<Target>("Target").method("Hit", &Target::Hit).build());
}

eng::ProgramOptions options() {
  eng::ProgramOptions o;
  o.log_console = false;
  o.registrars.push_back(register_bench_types);
  return o;
}

// 2,000 objects in a shallow hierarchy, 500 of them with a per-frame behaviour.
void build_scene(eng::World& w, int objects, int behaviours) {
  const eng::SceneId s = w.begin_scene("Bench", 0, "bench");
  eng::SceneObject* parent = nullptr;
  for (int i = 0; i < objects; ++i) {
    // Every twentieth object becomes a root and parents the next 19: 2,000 objects give 100 roots,
    // with Object1980 holding Object1981 to Object1999.
    if (i % 20 == 0) parent = nullptr;
    eng::SceneObject& o = w.create_object("Object" + std::to_string(i), s, parent);
    if (i % 20 == 0) parent = &o;
    o.set_tag(i == objects - 1 ? "Needle" : "Untagged");
    // 2000 / 500 puts a Spinner on every fourth object. Integer division makes the count exact
    // only when `behaviours` divides `objects`, and it must lie between 1 and `objects`, or the
    // remainder is taken by zero.
    if (i % (objects / behaviours) == 0) w.add_component<Spinner>(o);
  }
  w.activate_scene(s);
}

void BM_FrameEngineOnly(benchmark::State& state) {
  eng::Program p(options());
  build_scene(p.world(), 2000, 500);
  for (auto _ : state) p.frame(1.0 / 60.0);
  state.counters["objects"] = static_cast<double>(p.world().object_count());
}
BENCHMARK(BM_FrameEngineOnly)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FindWithTag(benchmark::State& state) {
  eng::Program p(options());
  build_scene(p.world(), 2000, 500);
  // DoNotOptimize keeps the compiler from dropping a lookup whose result is otherwise unused.
  for (auto _ : state) benchmark::DoNotOptimize(p.world().find_with_tag("Needle"));
}
BENCHMARK(BM_FindWithTag);

// Worst case for a tag lookup: 2,000 objects share the tag and only the last is active.
void BM_FindWithTagAllShareIt(benchmark::State& state) {
  eng::Program p(options());
  eng::World& w = p.world();
  const eng::SceneId s = w.begin_scene("Bench", 0, "bench");
  for (int i = 0; i < 2000; ++i) {
    eng::SceneObject& o = w.create_object("O", s);
    o.set_tag("Door");
    o.set_active(i == 1999);
  }
  w.activate_scene(s);
  for (auto _ : state) benchmark::DoNotOptimize(w.find_with_tag("Door"));
}
BENCHMARK(BM_FindWithTagAllShareIt);

void BM_ScheduleAndFire10kDelayedCalls(benchmark::State& state) {
  eng::Program p(options());
  eng::World& w = p.world();
  const eng::SceneId s = w.begin_scene("Bench", 0, "bench");
  auto& t = w.add_component<Target>(w.create_object("T", s));
  w.activate_scene(s);
  for (auto _ : state) {
    // Delays run from 0 to 59/60 s in steps of one frame, which spreads the calls at 166 or 167
    // per delay.
    for (int i = 0; i < 10000; ++i) t.invoke("Hit", static_cast<float>(i % 60) / 60.0f);
    // 61 frames span about 1.017 s, past the longest delay of 0.983 s, so an iteration's calls
    // come due before the next one schedules more.
    for (int f = 0; f < 61; ++f) p.frame(1.0 / 60.0);
  }
  // The total over all iterations of the run, not a figure per iteration.
  state.counters["calls_fired"] = t.hits;
}
BENCHMARK(BM_ScheduleAndFire10kDelayedCalls)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
