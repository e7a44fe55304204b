// Scene loading and headless boot figures.
//
//   scene_bench                         Google Benchmark: parse + build a 2,000-object scene, boot
//   scene_bench --write-root DIR        writes a root folder (scenes/build.json + Boot.json) that
//                                       `prankhouse --headless --root DIR` boots, for the process
//                                       figure: bench/boot_process.sh
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace {

class Spinner : public eng::Behaviour {
 public:
  float speed = 90.0f;
  eng::Ref<eng::SceneObject> pivot;
  void on_update() override { transform().rotate_local({0, 1, 0}, world().time().delta * speed); }
};

void register_bench_types(eng::Registry& r) {
  r.add(eng::TypeBuilder<Spinner>("Spinner").field("speed", &Spinner::speed).field("pivot", &Spinner::pivot).build());
}

// 100 rooms of 20 objects: a room root and 19 props, one prop in four walking between two rooms
// (an engine behaviour with a per-frame handler, so the game program can boot the same scene).
std::string boot_scene_json() {
  std::string s = "{\"name\": \"Boot\", \"objects\": [\n";
  for (int room = 0; room < 100; ++room) {
    s += room == 0 ? "" : ",\n";
    s += "{\"name\": \"Room" + std::to_string(room) + "\", \"id\": \"room" + std::to_string(room) +
         "\", \"position\": [" + std::to_string(room * 4) + ", 0, 0], \"children\": [";
    for (int prop = 0; prop < 19; ++prop) {
      s += prop == 0 ? "" : ",";
      s += "{\"name\": \"Prop" + std::to_string(prop) + "\", \"tag\": \"" + (prop % 5 == 0 ? "Pickable" : "Untagged") +
           "\", \"position\": [0, " + std::to_string(prop * 0.1) + ", 1], \"rotation\": [0, " + std::to_string(prop * 10) + ", 0]";
      if (prop % 4 == 0 && room * 19 + prop < 2000)
        s += ", \"components\": [{\"type\": \"PathFollower\", \"speed\": 0.5, \"loop\": true, \"waypoints\": [\"#room" +
             std::to_string(room) + "\", \"#room" + std::to_string((room + 1) % 100) + "\"]}]";
      s += "}";
    }
    s += "]}";
  }
  return s + "\n]}\n";
}

void write_root(const std::filesystem::path& root) {
  std::filesystem::create_directories(root / "scenes");
  std::ofstream(root / "scenes" / "build.json") << "{\"scenes\": [\"Boot\"]}\n";
  std::ofstream(root / "scenes" / "Boot.json") << boot_scene_json();
}

std::filesystem::path bench_root() {
  static const std::filesystem::path root = [] {
    auto p = std::filesystem::temp_directory_path() / "prankhouse-scene-bench";
    write_root(p);
    return p;
  }();
  return root;
}

eng::ProgramOptions options() {
  eng::ProgramOptions o;
  o.log_console = false;
  o.root_dir = bench_root().string();
  o.registrars.push_back(register_bench_types);
  return o;
}

// Parse, build and activate the 2,000-object scene at once (what a load by build index costs).
void BM_LoadScene2000(benchmark::State& state) {
  eng::Program p(options());
  for (auto _ : state) {
    if (!p.scenes().load_now(0)) state.SkipWithError("load failed");
  }
  state.counters["objects"] = static_cast<double>(p.world().object_count());
}
BENCHMARK(BM_LoadScene2000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A fresh program boots the scene and runs its first frame.
void BM_BootAndFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    eng::Program p(options());
    if (!p.scenes().load_now(0)) state.SkipWithError("load failed");
    p.frame(1.0 / 60.0);
  }
}
BENCHMARK(BM_BootAndFirstFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FrameAfterBoot(benchmark::State& state) {
  eng::Program p(options());
  (void)p.scenes().load_now(0);
  for (auto _ : state) p.frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameAfterBoot)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write-root") == 0) {
    write_root(argv[2]);
    std::printf("wrote %s\n", argv[2]);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
