// What the scenes' music costs: the time to render each theme from its definition and the memory
// its samples take, and what a scene load waits for the music when the splash has made it ahead.
//
//   music_bench   Google Benchmark: render menu_theme, level_theme and finale_theme (one whole
//                 render per iteration; counters: seconds of music, MB of samples, the peak and
//                 the samples clamped at full scale); the library's get of a theme that a prefetch
//                 has finished (what the scene load pays).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/ProceduralSound.h"
#include "platform/core/Program.h"

namespace {

nlohmann::json definition(const std::string& name) {
  std::ifstream in(std::string(PH_SOURCE_DIR) + "/assets/sounds/" + name + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

void BM_RenderTheme(benchmark::State& state, const std::string& name) {
  const nlohmann::json j = definition(name);
  std::vector<float> out;
  int rate = 0;
  for (auto _ : state) {
    if (std::string e = eng::ProceduralSound::render(j, out, rate); !e.empty()) state.SkipWithError(e.c_str());
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["music_s"] = static_cast<double>(out.size()) / rate;
  state.counters["samples_MB"] = static_cast<double>(out.size() * sizeof(float)) / (1024.0 * 1024.0);
  state.counters["rate"] = rate;
  // Loud enough, and not clipped: a sum clamped at 1 crackles.
  float peak = 0.0f;
  std::size_t clipped = 0;
  for (float v : out) {
    peak = std::max(peak, std::abs(v));
    clipped += std::abs(v) >= 0.999f ? 1 : 0;
  }
  state.counters["peak"] = peak;
  state.counters["clipped"] = static_cast<double>(clipped);
}
BENCHMARK_CAPTURE(BM_RenderTheme, menu, std::string("menu_theme"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderTheme, level, std::string("level_theme"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderTheme, finale, std::string("finale_theme"))->Unit(benchmark::kMillisecond);

// The scene load's share once the splash has made the music ahead: taking the finished clip.
void BM_GetPrefetchedTheme(benchmark::State& state) {
  for (auto _ : state) {
    eng::ProgramOptions o;
    o.root_dir = PH_SOURCE_DIR;
    o.log_console = false;
    eng::Program program(o);
    eng::AudioClipLibrary::prefetch(program, "level_theme");
    std::this_thread::sleep_for(std::chrono::seconds(1));  // the splash's wait is 2 s
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    benchmark::DoNotOptimize(eng::AudioClipLibrary::find(program, "level_theme", error));
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_GetPrefetchedTheme)->Unit(benchmark::kMicrosecond)->Iterations(3)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
