// The ad network's hand-over and the analytics events, per frame:
//  - draining 100 pending ad callbacks at the frame's input pass (the queue alone, and the sandbox's
//    whole pump: waking its thread, waiting for it to answer what is due, then the drain);
//  - recording 1,000 events in a frame (the frame path: appends only) and writing them at the
//    frame's end (one transaction into the saved store's database).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/adnet/AdSandbox.h"
#include "platform/adnet/CallbackQueue.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Program.h"

namespace {

namespace fs = std::filesystem;

fs::path scratch_dir() {
  const char* root = std::getenv("PH_TEST_TMP");
  std::string templ = std::string(root != nullptr && *root != '\0' ? root : "/tmp") + "/ads-bench-XXXXXX";
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (mkdtemp(buf.data()) == nullptr) std::abort();
  return buf.data();
}

eng::ProgramOptions quiet(const std::string& data_dir = "") {
  eng::ProgramOptions o;
  o.log_console = false;
  o.deterministic_loading = true;
  o.data_dir = data_dir;
  return o;
}

void BM_QueueDrain100Callbacks(benchmark::State& state) {
  eng::CallbackQueue q;
  int ran = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 100; ++i) q.post([&ran] { ++ran; });
    state.ResumeTiming();
    benchmark::DoNotOptimize(q.drain());
  }
  benchmark::DoNotOptimize(ran);
}
BENCHMARK(BM_QueueDrain100Callbacks)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);

// The input pass of a frame with 100 answers due: 100 interstitial loads handled by the units'
// kind of handler (a flag set).
void BM_SandboxPump100Answers(benchmark::State& state) {
  eng::Program p(quiet());
  eng::AdSandbox& s = eng::AdSandbox::of(p);
  s.settings().latency = 0.0;
  std::vector<std::unique_ptr<eng::FullScreenAd>> ads;
  std::vector<char> loaded(100, 0);
  for (int i = 0; i < 100; ++i) {
    ads.push_back(s.make_interstitial("unit-" + std::to_string(i)));
    ads.back()->on_loaded = [&loaded, i] { loaded[static_cast<std::size_t>(i)] = 1; };
  }
  double t = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    for (auto& a : ads) a->load({});  // due at once: the next pump has the thread answer all 100
    state.ResumeTiming();
    s.pump(t += 1.0 / 60.0);
  }
  state.counters["queue_left"] = static_cast<double>(s.queue().pending());
}
BENCHMARK(BM_SandboxPump100Answers)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);

// What a frame's handlers pay to record 1,000 events: appends to memory.
void BM_Record1000EventsOnTheFramePath(benchmark::State& state) {
  eng::Program p(quiet());
  eng::Analytics& a = eng::Analytics::of(p);
  const std::string name = "LevelStart_";
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) a.record(name + std::to_string(i % 10));
    state.PauseTiming();
    (void)a.write_pending();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Record1000EventsOnTheFramePath)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);

// The frame's end with 1,000 events pending: one transaction into the store's database.
void BM_Commit1000EventsAtTheFramesEnd(benchmark::State& state) {
  const fs::path dir = scratch_dir();
  {
    eng::Program p(quiet(dir.string()));
    eng::Analytics& a = eng::Analytics::of(p);
    for (auto _ : state) {
      state.PauseTiming();
      for (int i = 0; i < 1000; ++i) a.record("LevelComplete_" + std::to_string(i % 10));
      state.ResumeTiming();
      if (!a.write_pending()) state.SkipWithError("write failed");
    }
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_Commit1000EventsAtTheFramesEnd)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
