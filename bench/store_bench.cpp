// The saved store on the frame path (writes plus the end-of-frame commit) and at start-up (open).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"

namespace {

std::filesystem::path scratch_dir() {
  const char* root = std::getenv("PH_TEST_TMP");
  std::string templ = std::string(root != nullptr && *root != '\0' ? root : "/tmp") + "/store-bench-XXXXXX";
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (mkdtemp(buf.data()) == nullptr) std::abort();
  return buf.data();
}

struct Scratch {
  std::filesystem::path dir = scratch_dir();
  eng::Log log;
  Scratch() { log.set_console(false); }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

std::vector<std::string> make_keys(int n) {
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i) keys.push_back("level." + std::to_string(i) + ".best_time");
  return keys;
}

// One heavy frame: 1,000 keys changed, then the end-of-frame commit.
void BM_Commit1000Writes(benchmark::State& state) {
  Scratch s;
  eng::SqliteStore store(s.dir, s.log);
  const auto keys = make_keys(1000);
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (std::size_t i = 0; i < keys.size(); ++i) store.set_int(keys[i], round + static_cast<int>(i));
    if (!store.try_commit()) state.SkipWithError("commit failed");
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Commit1000Writes)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

// A typical frame: one key changed.
void BM_CommitOneWrite(benchmark::State& state) {
  Scratch s;
  eng::SqliteStore store(s.dir, s.log);
  int round = 0;
  for (auto _ : state) {
    store.set_float("player.look_sensitivity", static_cast<float>(++round));
    store.commit();  // may wait in memory while the helper checkpoints
  }
}
BENCHMARK(BM_CommitOneWrite)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);

// Most frames: nothing changed, so the commit must cost nothing.
void BM_CommitNothingChanged(benchmark::State& state) {
  Scratch s;
  eng::SqliteStore store(s.dir, s.log);
  store.set_int("k", 1);
  (void)store.try_commit();
  for (auto _ : state) benchmark::DoNotOptimize(store.try_commit());
}
BENCHMARK(BM_CommitNothingChanged)->Repetitions(5)->DisplayAggregatesOnly(true);

// Start-up: open a store of ~100 keys (the file is in the page cache, as on a warm relaunch).
void BM_Open100Keys(benchmark::State& state) {
  Scratch s;
  {
    eng::SqliteStore store(s.dir, s.log);
    const auto keys = make_keys(100);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (i % 3 == 0) store.set_int(keys[i], static_cast<int>(i));
      if (i % 3 == 1) store.set_float(keys[i], static_cast<float>(i) * 0.5f);
      if (i % 3 == 2) store.set_string(keys[i], "value " + std::to_string(i));
    }
    store.flush();
  }
  for (auto _ : state) {
    auto store = std::make_unique<eng::SqliteStore>(s.dir, s.log);
    benchmark::DoNotOptimize(store->get_int("level.0.best_time"));
    state.PauseTiming();
    store.reset();  // closing checkpoints; not part of the open
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Open100Keys)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);

// A key written every frame for 100,000 frames, unpaced: the WAL's largest size along the way
// (wal_peak_MiB) must stay bounded, and the flush at the end must find nothing locked.
void BM_WalPeakWriteEveryFrame(benchmark::State& state) {
  for (auto _ : state) {
    Scratch s;
    std::uintmax_t peak = 0;
    {
      eng::SqliteStore store(s.dir, s.log);
      const auto wal = s.dir / "prefs.sqlite-wal";
      for (int frame = 0; frame < 100000; ++frame) {
        store.set_int("Coins", frame);
        store.commit();
        if (frame % 16 == 0) {
          std::error_code ec;
          peak = std::max(peak, std::filesystem::file_size(wal, ec));
        }
      }
      if (!store.try_flush()) state.SkipWithError("flush failed");
    }
    if (s.log.error_count() > 0) state.SkipWithError("the store logged an error");
    state.counters["wal_peak_MiB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
  }
}
BENCHMARK(BM_WalPeakWriteEveryFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
