// The store against files it must not trust: a file another process holds locked at start, paths
// that are not regular files, and prefs tables of another layout.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "StoreTestSupport.h"

namespace eng::test {
namespace {

using SqliteStoreHostileTest = StoreTest;

// A failed ASSERT returns from this function only, so the caller goes on and the test is merely
// marked as failed.
void exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << sql << ": " << (err ? err : "");
}

// Another process with the file open in exclusive locking mode (a backup, say) until released.
struct LockHolder {
  sqlite3* db = nullptr;
  // In exclusive locking mode SQLite keeps its lock when a transaction ends. BEGIN EXCLUSIVE takes
  // the lock, COMMIT leaves no transaction open, and the file stays locked until the connection
  // closes. The holder is a second connection in this same process, which SQLite locks out just as
  // it would a stranger.
  explicit LockHolder(const std::filesystem::path& p) {
    EXPECT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;");
  }
  ~LockHolder() { release(); }
  // Clears the pointer after closing, so the destructor does nothing when a test has already let
  // go.
  void release() {
    if (db != nullptr) sqlite3_close(db);
    db = nullptr;
  }
};

class LockedAtStart : public SqliteStoreHostileTest {
 public:
  // The store is closed on return, which leaves the file free for a LockHolder to take.
  void save_progress() {
    auto store = open();
    store->set_int("Coins", 750);
    store->set_int("FirstPlay", 7);
    ASSERT_TRUE(store->try_flush());
  }
};

TEST_F(LockedAtStart, ALockHeldForAMomentIsWaitedOut) {
  save_progress();
  LockHolder holder(db_path());
  // Lets go while open() is still waiting on the main thread. The default busy timeout has to be
  // longer than these 300 ms for the test to pass.
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    holder.release();
  });
  auto store = open();  // waits up to open_busy_timeout_ms
  // Joined before any check and before holder goes out of scope, since the thread uses holder by
  // reference.
  releaser.join();
  EXPECT_TRUE(store->persistent());
  EXPECT_EQ(store->get_int("Coins"), 750);
  EXPECT_EQ(log.error_count(), 0u);
}

TEST_F(LockedAtStart, ASessionThatNeverReadTheFileDoesNotSaveOverIt) {
  save_progress();
  LockHolder holder(db_path());
  SqliteStoreOptions options;
  // The lock is held far beyond this wait, so the open has to give up and the session starts in
  // memory only.
  options.open_busy_timeout_ms = 50;
  // With no pause between attempts, the very next commit tries to open the file again.
  options.reopen_interval = std::chrono::milliseconds(0);
  auto store = open(options);
  ASSERT_FALSE(store->persistent());
  EXPECT_FALSE(store->read_the_file());
  EXPECT_EQ(log.count_containing("progress will not be saved until it opens"), 1u);
  // What a fresh install does: the game sees no progress and writes its first-start values.
  store->set_int("FirstPlay", -1);
  store->set_int("Coins", store->get_int("Coins") + 100);
  EXPECT_FALSE(store->try_commit());

  holder.release();
  // Succeeds although neither value set so far is written: on opening, the store reads the file
  // for the first time and drops what was set blind. Writing it instead would have replaced the
  // 750 coins and the 7.
  EXPECT_TRUE(store->try_commit());  // the file opens now
  EXPECT_TRUE(store->persistent());
  EXPECT_EQ(store->get_int("Coins"), 750) << "the saved progress is what the game sees from now on";
  EXPECT_EQ(store->get_int("FirstPlay"), 7);
  EXPECT_EQ(log.count_containing("2 values set since start were dropped"), 1u);
  // 750 + 250 = 1000. There is no explicit commit after this; closing the store has to save it.
  store->set_int("Coins", store->get_int("Coins") + 250);  // and saving goes on from it
  store.reset();
  auto again = open();
  EXPECT_EQ(again->get_int("Coins"), 1000);
  EXPECT_EQ(again->get_int("FirstPlay"), 7);
}

// The counterpart of the test above: this session couldn't read the file either, but the file has
// no prefs table, so there is no progress to protect and the -1 set in memory is kept.
TEST_F(LockedAtStart, AFileThatWasNotThereTakesTheSessionsValues) {
  std::filesystem::create_directories(dir);
  {
    sqlite3* db = nullptr;  // an empty database, locked before the game could make its table
    ASSERT_EQ(sqlite3_open(db_path().c_str(), &db), SQLITE_OK);
    exec(db, "PRAGMA journal_mode=WAL;");
    sqlite3_close(db);
  }
  LockHolder holder(db_path());
  SqliteStoreOptions options;
  options.open_busy_timeout_ms = 50;
  options.reopen_interval = std::chrono::milliseconds(0);
  auto store = open(options);
  store->set_int("FirstPlay", -1);
  holder.release();
  EXPECT_TRUE(store->try_commit());
  store.reset();
  EXPECT_EQ(open()->get_int("FirstPlay"), -1);
}

// [SECTION] Paths that are not regular files

struct OddEntryCase {
  const char* name;
  const char* entry;  // suffix of prefs.sqlite that is odd
  // Puts the odd entry at `at`; `outside` is the path beyond the data folder that the link cases
  // point to.
  std::function<void(const std::filesystem::path& at, const std::filesystem::path& outside)> make;
};

// Each case expects the same outcome: the odd entry is moved aside under a .refused- name, a
// regular file takes its place and saves normally, and whatever a link pointed to keeps its
// existence, bytes and mode.
TEST_F(SqliteStoreHostileTest, WhatIsNotARegularFileIsRefusedAndNeverFollowed) {
  const std::vector<OddEntryCase> cases = {
      {"store is a symlink to another program's database", "",
       [](const auto& at, const auto& outside) {
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(outside.c_str(), &db), SQLITE_OK);
         // A valid database, so opening it through the link would work and the store's table could
         // end up in it.
         exec(db, "CREATE TABLE theirs(x); INSERT INTO theirs VALUES(42);");
         sqlite3_close(db);
         ::chmod(outside.c_str(), 0644);
         std::filesystem::create_symlink(outside, at);
       }},
      {"store is a dangling symlink", "", [](const auto& at, const auto& outside) {
         // The target doesn't exist, and an open that followed the link would create it. The
         // exists check below catches that.
         std::filesystem::create_symlink(outside, at);
       }},
      {"store is a directory", "", [](const auto& at, const auto&) { std::filesystem::create_directory(at); }},
      {"store is a pipe", "", [](const auto& at, const auto&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
      {"WAL is a symlink", "-wal",
       [](const auto& at, const auto& outside) {
         write_file(outside, "their file");
         ::chmod(outside.c_str(), 0644);
         std::filesystem::create_symlink(outside, at);
       }},
      {"shm is a symlink", "-shm", [](const auto& at, const auto& outside) {
         write_file(outside, "their file");
         ::chmod(outside.c_str(), 0644);
         std::filesystem::create_symlink(outside, at);
       }},
  };
  for (const OddEntryCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole root and not just dir, because outside.db lies beside the data folder and would
    // carry over into the next case.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(dir);
    const std::filesystem::path outside = root / "outside.db";
    // Joined as text, since the path operator / would make the suffix a separate component.
    const std::filesystem::path at = db_path().string() + c.entry;
    c.make(at, outside);
    const bool outside_existed = std::filesystem::exists(outside);
    const std::string outside_bytes = read_file(outside);
    log.clear_capture();
    {
      auto store = open();
      EXPECT_TRUE(store->persistent());
      EXPECT_EQ(log.count_containing("not a file of ours"), 1u);
      store->set_int("k", 5);
      ASSERT_TRUE(store->try_flush());
    }
    EXPECT_EQ(open()->get_int("k"), 5);
    EXPECT_EQ(std::filesystem::exists(outside), outside_existed) << "a file was made outside the data folder";
    if (outside_existed) {
      EXPECT_TRUE(read_file(outside) == outside_bytes) << "the target changed";
      // Catches a change of permissions made through the link, which comparing bytes would miss.
      EXPECT_EQ(mode_of(outside), 0644u);
    }
    // Counted after two opens, so the second one found nothing more to refuse.
    EXPECT_EQ(files_containing(dir, ".refused-").size(), 1u);
    struct stat st {};
    // lstat looks at the entry itself; stat would follow a link and report its target as a regular
    // file.
    ASSERT_EQ(::lstat(db_path().c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
  }
}

// Links above the store's own files are followed: they are where the player keeps the folder.
TEST_F(SqliteStoreHostileTest, AFolderReachedThroughALinkIsSaved) {
  struct Case {
    const char* name;
    std::function<std::filesystem::path(const std::filesystem::path& root)> make;  // the path given
  };
  const Case cases[] = {
      {"the folder is a link",
       [](const auto& r) {
         std::filesystem::create_directories(r / "real");
         std::filesystem::create_directory_symlink(r / "real", r / "data");
         return r / "data";
       }},
      {"a folder above it is a link",
       [](const auto& r) {
         std::filesystem::create_directories(r / "disk" / "home");
         std::filesystem::create_directory_symlink(r / "disk" / "home", r / "home");
         // game and data don't exist yet below the link, so the store has to create them through
         // it.
         return r / "home" / "game" / "data";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    const std::filesystem::path given = c.make(root);
    log.clear_capture();
    {
      SqliteStore store(given, log);
      EXPECT_TRUE(store.persistent()) << store.last_error();
      store.set_int("Coins", 250);
      EXPECT_TRUE(store.try_flush());
    }
    SqliteStore again(given, log);
    EXPECT_EQ(again.get_int("Coins"), 250);
    EXPECT_EQ(log.error_count(), 0u);
    struct stat st {};
    // canonical() throws when the file is missing, so this also shows that the store was made
    // under the given path.
    ASSERT_EQ(::lstat(std::filesystem::canonical(given / "prefs.sqlite").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
  }
}

// [SECTION] Prefs tables of another layout

TEST_F(SqliteStoreHostileTest, APrefsTableOfAnotherLayoutIsSetAsideNotUsed) {
  struct LayoutCase {
    const char* name;
    const char* sql;
    const char* logged;
  };
  // The trigger case shows the columns that are accepted, as only its trigger is reported: a TEXT
  // primary key, an INTEGER kind and a value without a type. The other cases depart from that in a
  // column, its type, the key, or by being a view.
  const std::vector<LayoutCase> cases = {
      {"other columns", "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2);", "column 1 is 'a'"},
      {"REAL value column",
       "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value REAL) WITHOUT ROWID;"
       "INSERT INTO prefs VALUES('Coins', 1, 750);",
       "column 'value' has type 'REAL'"},
      {"no primary key",
       "CREATE TABLE prefs(key TEXT NOT NULL, kind INTEGER NOT NULL, value);"
       "INSERT INTO prefs VALUES('Coins', 1, 750);",
       "key is not the primary key"},
      {"a view", "CREATE TABLE t(key, kind, value); CREATE VIEW prefs AS SELECT * FROM t;", "prefs is a view"},
      {"a trigger that eats writes",
       "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
       "CREATE TRIGGER eat AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;",
       "prefs has a trigger 'eat'"},
      {"an extra column",
       "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value, extra) WITHOUT ROWID;",
       "unexpected column 'extra'"},
      {"a key of another type",
       "CREATE TABLE prefs(key INTEGER PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);",
       "column 'key' has type 'INTEGER'"},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(db_path().c_str(), &db), SQLITE_OK);
    exec(db, c.sql);
    // Closed before the bytes are read, so they are the finished file that the set-aside copy is
    // compared with.
    sqlite3_close(db);
    const std::string bytes = read_file(db_path());
    log.clear_capture();
    {
      auto store = open();
      EXPECT_TRUE(store->persistent());
      ASSERT_FALSE(store->set_aside_path().empty());
      EXPECT_TRUE(read_file(store->set_aside_path()) == bytes) << "the set-aside file changed";
      EXPECT_EQ(log.count_containing("another layout: " + std::string(c.logged)), 1u);
      // Saved by closing the store at the end of this block; the second open then finds a table it
      // accepts and sets nothing aside.
      store->set_int("Coins", 100);
    }
    auto again = open();
    EXPECT_EQ(again->get_int("Coins"), 100);  // ints read back: the fresh table is ours
    EXPECT_TRUE(again->set_aside_path().empty());
  }
}

TEST_F(SqliteStoreHostileTest, OtherTablesInTheFileAreLeftAlone) {
  {
    auto store = open();
    store->set_int("Coins", 750);
    ASSERT_TRUE(store->try_flush());
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(db_path().c_str(), &db), SQLITE_OK);
  // Unlike the trigger above, an index on prefs can't alter what is stored, so neither it nor a
  // foreign table is a reason to set the file aside.
  exec(db, "CREATE TABLE events(name TEXT, at INTEGER); CREATE INDEX prefs_by_kind ON prefs(kind);");
  sqlite3_close(db);
  auto store = open();
  EXPECT_TRUE(store->set_aside_path().empty());
  EXPECT_EQ(store->get_int("Coins"), 750);
  EXPECT_EQ(log.error_count(), 0u);
}

}  // namespace
}  // namespace eng::test
