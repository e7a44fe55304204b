// Analytics events (names, batching into the saved store's database, reading back) and the watcher
// check (alias match, platforms, one watcher per process, a missing resource).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/GameBehaviours.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Program.h"
#include "platform/javabridge/RecordingJavaBridge.h"
#include "platform/store/SqliteStore.h"
#include "services/ANRHandler.h"
#include "services/AnalyticsManager.h"
#include "support/ScratchDir.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// The name and the number are joined with no separator, so an underscore shows only where the
// caller's name ends in one: "LevelComplete" with 10 gives "LevelComplete10". Zero and negative
// levels are written as they stand.
TEST(AnalyticsEvents, TheLevelNumberFollowsTheNameDirectly) {
  struct Case {
    const char* name;
    int level;
    const char* event;
  };
  for (const Case& c : {Case{"Level_Start_", 3, "Level_Start_3"}, Case{"LevelComplete", 10, "LevelComplete10"},
                        Case{"Level_Fail_", 0, "Level_Fail_0"}, Case{"Odd", -4, "Odd-4"}})
    EXPECT_EQ(game::AnalyticsManager::event_name(c.name, c.level), c.event);
}

// Follows three events through both ways of being written: the first two wait in memory until the
// frame ends, the third until the program is destroyed. The file is then read by path, with no
// program open on it.
TEST(AnalyticsEvents, AFramesEventsAreWrittenTogetherAtItsEndAndReadBack) {
  const fs::path dir = testing_support::scratch_dir("analytics-batch");
  eng::ProgramOptions o = testing_support::test_options();
  // A data folder puts the store on disk as prefs.sqlite, where it outlives the program and can be
  // opened by path below.
  o.data_dir = dir.string();
  {
    // The world lives only in this inner block. Its destruction at the closing brace writes
    // LevelStart_2, so the read that expects three events must come after it.
    testing_support::TestWorld t(o);
    eng::Program& p = t.program;
    eng::Analytics& a = eng::Analytics::of(p);
    a.record("LevelStart_1");
    a.record("LevelFail_1");
    EXPECT_EQ(a.pending(), 2u);
    std::string error;
    EXPECT_TRUE(eng::Analytics::read_all(dir / "prefs.sqlite", error).empty()) << "nothing written inside the frame";
    p.frame(1.0 / 60.0);
    EXPECT_EQ(a.pending(), 0u);
    a.record("LevelStart_2");  // left for the program's end
  }
  std::string error;
  const auto events = eng::Analytics::read_all(dir / "prefs.sqlite", error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].name, "LevelStart_1");
  EXPECT_EQ(events[1].name, "LevelFail_1");
  EXPECT_EQ(events[2].name, "LevelStart_2");
  // Events written by one frame carry the same time, so the time can't order them; the id does,
  // and it keeps rising for the event written at the program's end.
  EXPECT_EQ(events[0].recorded_at, events[1].recorded_at);
  EXPECT_LT(events[0].id, events[2].id);
  // The store's own keys are still there beside the events.
  testing_support::TestWorld again(o);
  // A second program on the same options reopens the same file. The count stays at three after its
  // flush, so saving keys neither replaces nor repeats the event rows.
  again.program.store().set_int("Coins", 250);
  again.program.flush_store();
  EXPECT_EQ(eng::Analytics::read_all(dir / "prefs.sqlite", error).size(), 3u);
}

TEST(AnalyticsEvents, ALargeFrameKeepsEveryEventInOrder) {
  const fs::path dir = testing_support::scratch_dir("analytics-large");
  eng::ProgramOptions o = testing_support::test_options();
  o.data_dir = dir.string();
  {
    testing_support::TestWorld t(o);
    eng::Program& p = t.program;
    // 200 rows less the last 8 leave 192, or 64 for each of the 3 full statements. A lost or
    // swapped row where two statements meet, such as E63 and E64, would show in the name check
    // below.
    for (int i = 0; i < 200; ++i) eng::Analytics::of(p).record("E" + std::to_string(i));  // 3 full statements and 8 rows
    p.frame(1.0 / 60.0);
  }
  std::string error;
  const auto events = eng::Analytics::read_all(dir / "prefs.sqlite", error);
  // Must stop the test on a wrong count, since the loop below indexes 200 entries unchecked.
  ASSERT_EQ(events.size(), 200u) << error;
  for (int i = 0; i < 200; ++i) EXPECT_EQ(events[static_cast<std::size_t>(i)].name, "E" + std::to_string(i));
}

// No AnalyticsManager object is created and no data folder is set: the static call has to find the
// running program by itself, and the event must turn up in the kept list after the frame without
// an error being logged.
TEST(AnalyticsEvents, WithoutADataFolderOrALiveManagerTheyAreStillKept) {
  testing_support::TestWorld t;
  eng::Program& p = t.program;
  game::AnalyticsManager::record("LevelStart_", 1);
  p.frame(1.0 / 60.0);
  ASSERT_EQ(eng::Analytics::of(p).kept().size(), 1u);
  EXPECT_EQ(eng::Analytics::of(p).kept()[0].name, "LevelStart_1");
  EXPECT_EQ(p.log().error_count(), 0u);
}

// Members are built in the order they are declared, and that order matters: the program reference
// needs the world, and the bridge needs the program's log.
struct WatcherRun {
  testing_support::TestWorld test_world;
  eng::Program& program = test_world.program;
  eng::RecordingJavaBridge bridge;
  WatcherRun(const fs::path& root, eng::Platform platform)
      : test_world([&] {
          // The platform has to be in the options before the world is built from them, hence a
          // lambda inside the initializer list.
          eng::ProgramOptions o = testing_support::test_options(root.string());
          o.platform = platform;
          return o;
        }()),
        bridge(program.log()) {
    eng::install_java_bridge(program, &bridge);
  }
};

// A null alias leaves StoreData.json out altogether, while "" writes the file with an empty alias;
// the tests treat these as different cases. The folder is emptied on each call, so a file from an
// earlier row can't linger.
fs::path watcher_root(const char* name, const char* alias) {
  const fs::path root = testing_support::scratch_dir(name);
  // An output stream doesn't create missing folders, so this has to come before the files are
  // written.
  fs::create_directories(root / "resources");
  std::ofstream(root / "resources/PublisherKeystores.json") << R"({"keystores": ["ours-one", "ours-two"]})";
  if (alias != nullptr)
    std::ofstream(root / "resources/StoreData.json") << R"({"type": "StoreData", "keystoreAlias": ")" << alias << R"("})";
  return root;
}

// The rows separate two decisions. The alias must equal a listed one exactly, so "Ours-Two" and ""
// log no match; a match is logged on each platform tried, but reaches the bridge on Android alone.
TEST(Watcher, StartsOncePerProcessOnAMatchUnderAndroidAndOnlyLogsElsewhere) {
  struct Case {
    const char* alias;
    eng::Platform platform;
    std::size_t calls;  // create and start, first check
    std::size_t matched;
  };
  for (const Case& c : {Case{"ours-two", eng::Platform::Android, 2, 1}, Case{"ours-two", eng::Platform::Other, 0, 1},
                        Case{"ours-two", eng::Platform::IOS, 0, 1}, Case{"Ours-Two", eng::Platform::Android, 0, 0},
                        Case{"", eng::Platform::Android, 0, 0}}) {
    // Built anew for each row, so the counts of calls and log lines start from zero.
    WatcherRun w(watcher_root("watcher", c.alias), c.platform);
    game::ANRHandler first;
    first.AnalyseANRThreads();
    EXPECT_EQ(w.bridge.calls().size(), c.calls) << c.alias;
    EXPECT_EQ(w.program.log().count_containing("STORE MATCHED = ours-two"), c.matched) << c.alias;
    // Rows without calls end here, because the checks below index the first two calls.
    if (c.calls == 0) continue;
    EXPECT_EQ(w.bridge.calls()[0], "com.anr.solace.ProcessExecuter.create");
    EXPECT_EQ(w.bridge.calls()[1], "com.anr.solace.ProcessExecuter.start");
    // A later scene's facade: the match is logged again, no second watcher.
    game::ANRHandler second;
    second.AnalyseANRThreads();
    EXPECT_EQ(w.bridge.calls().size(), 2u);
    EXPECT_EQ(w.program.log().count_containing("STORE MATCHED = ours-two"), 2u);
    EXPECT_EQ(w.program.log().count_containing("the watcher already runs in this process"), 1u);
  }
}

// Runs on Android, so the platform can't be what keeps the watcher from starting. Two checks give
// two errors: a failed lookup doesn't silence the next one.
TEST(Watcher, WithoutStoreDataEachCheckLogsOneErrorAndStartsNothing) {
  WatcherRun w(watcher_root("watcher-none", nullptr), eng::Platform::Android);
  game::ANRHandler h;
  h.AnalyseANRThreads();
  h.AnalyseANRThreads();
  EXPECT_EQ(w.program.log().count_containing("'storeData' not found, ANR-Threads will not be analysed."), 2u);
  EXPECT_TRUE(w.bridge.calls().empty());
}

}  // namespace
