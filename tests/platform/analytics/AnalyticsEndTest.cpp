// Analytics at the program's end and over time: events still waiting when the program ends are
// written while everything they need is alive (or said to be lost, in one line), a foreign "events"
// table is set aside rather than blocking every write, and the table stays bounded.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/analytics/Analytics.h"
#include "platform/core/Program.h"
#include "support/ScratchDir.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void exec(const fs::path& db, const char* sql) {
  sqlite3* c = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &c), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(c, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(c);
  sqlite3_close(c);
}

int count_tables_like(const fs::path& db, const char* pattern) {
  sqlite3* c = nullptr;
  if (sqlite3_open_v2(db.c_str(), &c, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return -1;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(c, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name LIKE ?", -1, &st, nullptr);
  sqlite3_bind_text(st, 1, pattern, -1, SQLITE_STATIC);
  const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
  sqlite3_finalize(st);
  sqlite3_close(c);
  return n;
}

// The one event of the run is recorded in the last frame (a scenario ending on a skipped cut scene),
// so it is still waiting when the program ends; the data folder is set up as each case says.
TEST(AnalyticsAtTheEnd, EventsWaitingAtExitAreWrittenOrSaidLostNeverACrash) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& dir)> setup;
    bool saved;  // else one line says it was not
  };
  const Case cases[] = {
      {"a healthy folder", [](const fs::path&) {}, true},
      {"an events table of another layout",
       [](const fs::path& dir) { exec(dir / "prefs.sqlite", "CREATE TABLE events(x, y); INSERT INTO events VALUES(1, 2)"); },
       true},
      {"a journal that is a directory", [](const fs::path& dir) { fs::create_directory(dir / "prefs.sqlite-journal"); },
       true},
      {"a journal that is a symlink",
       [](const fs::path& dir) { fs::create_symlink(dir.parent_path() / "elsewhere", dir / "prefs.sqlite-journal"); },
       true},
      {"a journal that is a pipe", [](const fs::path& dir) { ::mkfifo((dir / "prefs.sqlite-journal").c_str(), 0600); },
       true},
      {"no database can be made (the folder is a file)",
       [](const fs::path& dir) {
         fs::remove_all(dir);
         std::ofstream(dir) << "not a folder";
       },
       false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path root = testing_support::scratch_dir("analytics-end-" + std::to_string(n++));
    const fs::path dir = root / "data";
    fs::create_directories(dir);
    c.setup(dir);
    eng::ProgramOptions o = testing_support::test_options();
    o.data_dir = dir.string();
    o.log_file = (root / "run.log").string();
    {
      testing_support::TestWorld t(o);
      t.frames(1);
      eng::Analytics::of(t.program).record("CutSceneSkip_1");
    }
    const std::string log = slurp(root / "run.log");
    std::string error;
    const auto events = eng::Analytics::read_all(dir / "prefs.sqlite", error);
    if (c.saved) {
      ASSERT_EQ(events.size(), 1u) << error << "\n" << log;
      EXPECT_EQ(events[0].name, "CutSceneSkip_1");
    } else {
      EXPECT_TRUE(events.empty());
      EXPECT_NE(log.find("Analytics: 1 events could not be saved to"), std::string::npos) << log;
    }
  }
  // The foreign table was renamed, not dropped.
  EXPECT_EQ(count_tables_like(fs::path(std::getenv("PH_TEST_TMP")) / "analytics-end-1/data/prefs.sqlite",
                              "events.refused-%"),
            1);
}

TEST(AnalyticsAtTheEnd, TheTableKeepsOnlyTheNewestRows) {
  const fs::path dir = testing_support::scratch_dir("analytics-bound");
  eng::ProgramOptions o = testing_support::test_options();
  o.data_dir = dir.string();
  const std::size_t extra = 70;
  {
    testing_support::TestWorld t(o);
    for (std::size_t i = 0; i < eng::Analytics::kMaxRows + extra; ++i)
      eng::Analytics::of(t.program).record("E" + std::to_string(i));
    t.frames(1);
  }
  std::string error;
  const auto events = eng::Analytics::read_all(dir / "prefs.sqlite", error);
  ASSERT_EQ(events.size(), eng::Analytics::kMaxRows) << error;
  EXPECT_EQ(events.front().name, "E" + std::to_string(extra));
  EXPECT_EQ(events.back().name, "E" + std::to_string(eng::Analytics::kMaxRows + extra - 1));
}

}  // namespace
