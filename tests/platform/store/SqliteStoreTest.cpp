// The SQLite store on a real disk: restarts, a killed process, damaged files, odd bytes, file modes.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <functional>
#include <limits>

#include "StoreTestSupport.h"
#include <sqlite3.h>

namespace eng::test {
namespace {

using SqliteStoreTest = StoreTest;

// Two stores open in turn on the same directory. The inner scope destroys the first, so the second
// can only know what reached the disk. "level" is committed as 4 and then left pending as 5, so
// reading 5 back shows that closing writes pending changes too.
TEST_F(SqliteStoreTest, ValuesSurviveARestart) {
  {
    auto store = open();
    ASSERT_TRUE(store->persistent());
    store->set_int("level", 4);
    store->set_float("volume", 0.75f);
    store->set_string("name", "Sam");
    ASSERT_TRUE(store->try_commit());
    store->set_int("level", 5);  // pending at close: the store writes it on the way out
  }
  auto store = open();
  EXPECT_EQ(store->get_int("level"), 5);
  EXPECT_EQ(store->get_float("volume"), 0.75f);
  EXPECT_EQ(store->get_string("name"), "Sam");
  // Values loaded from the file must not count as unsaved changes.
  EXPECT_EQ(store->pending_count(), 0u);
  EXPECT_EQ(log.error_count(), 0u);
}

// A separate process is needed because SIGKILL runs no destructors. Closing a store normally would
// write its pending values and hide the difference between committed and pending.
TEST_F(SqliteStoreTest, AKilledProcessKeepsEverythingCommitted) {
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipe_fds[0]);
    Log child_log;
    child_log.set_console(false);
    SqliteStore store(dir, child_log);
    for (int i = 0; i < 100; ++i) store.set_int("k" + std::to_string(i), i);
    store.set_string("last", "committed");
    // The result travels to the parent as one byte, since a failed assertion in the child would
    // never show up in the parent's test results.
    const char ok = store.try_commit() ? '1' : '0';
    store.set_string("last", "never committed");
    // _exit leaves without unwinding. Returning from the test body here would run the fixture's
    // destructor in the child and delete the scratch directory the parent still needs.
    if (::write(pipe_fds[1], &ok, 1) != 1) ::_exit(2);
    for (;;) ::pause();  // the parent kills us here, with the WAL not checkpointed
  }
  ::close(pipe_fds[1]);
  char ok = 0;
  // This read blocks until the child has finished its commit, so the kill cannot come too early.
  // The parent has closed its own write end, so a child that dies first gives end of file and a
  // read of 0 instead of a hang.
  ASSERT_EQ(::read(pipe_fds[0], &ok, 1), 1);
  ::close(pipe_fds[0]);
  ::kill(child, SIGKILL);
  int status = 0;
  // Waiting makes sure the child is really gone, along with its file locks, before the parent
  // opens the same database.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(ok, '1');

  auto store = open();
  for (int i = 0; i < 100; ++i) EXPECT_EQ(store->get_int("k" + std::to_string(i)), i) << i;
  // The second write to "last" was still pending at the kill, so the value before it must come
  // back whole.
  EXPECT_EQ(store->get_string("last"), "committed");
  EXPECT_EQ(log.error_count(), 0u);
}

TEST_F(SqliteStoreTest, KeysAndValuesRoundTripByteForByte) {
  // Strings with explicit lengths can hold zero bytes. Built from a plain literal, the
  // "nul-in-value" entry would stop at "a" instead of keeping all 4 bytes. The quotes, SQL text
  // and placeholders must be stored as plain data, and the empty string must work both as a key
  // and as a value.
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"it's \"quoted\"", "O'Brien said \"hi\""},
      {"'); DROP TABLE prefs; --", "'); DROP TABLE prefs; --"},
      {"%s %n ?1 :name @x $y", "SELECT * FROM prefs WHERE key = ''"},
      {std::string("bytes\x01\x7f\x80\xfe\xff", 10), std::string("\xc3\x28 \xa0\xa1 \xf0\x28\x8c\x28\t\r\n", 14)},
      {"nul-in-value", std::string("a\0b\0", 4)},
      {"", "empty key"},
      {"empty value", ""},
      {"long", std::string(200000, 'x')},  // spans overflow pages
      {"\xe2\x9c\x93 unicode", "\xf0\x9f\x8e\xae \xe6\xbc\xa2\xe5\xad\x97"},
  };
  const std::vector<std::pair<std::string, float>> floats = {
      {"f.zero.neg", -0.0f},
      {"f.tenth", 0.1f},
      {"f.inf", std::numeric_limits<float>::infinity()},
      {"f.denorm", std::numeric_limits<float>::denorm_min()},
      {"f.max", std::numeric_limits<float>::max()},
      {"f.nan", std::bit_cast<float>(0x7fc01234u)},  // a NaN with a payload
  };
  const std::vector<std::pair<std::string, std::int32_t>> ints = {
      {"i.min", std::numeric_limits<std::int32_t>::min()},
      {"i.max", std::numeric_limits<std::int32_t>::max()},
  };
  {
    auto store = open();
    for (const auto& [k, v] : strings) store->set_string(k, v);
    for (const auto& [k, v] : floats) store->set_float(k, v);
    for (const auto& [k, v] : ints) store->set_int(k, v);
    ASSERT_TRUE(store->try_flush());
  }
  auto store = open();
  for (const auto& [k, v] : strings) {
    EXPECT_TRUE(store->has_key(k)) << k;
    EXPECT_EQ(store->get_string(k), v) << k;
  }
  // Floats are compared as bit patterns because == would mislead twice: a NaN never equals itself,
  // and -0.0f equals 0.0f even if the sign was lost.
  for (const auto& [k, v] : floats)
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store->get_float(k)), std::bit_cast<std::uint32_t>(v)) << k;
  for (const auto& [k, v] : ints) EXPECT_EQ(store->get_int(k), v) << k;
  EXPECT_EQ(store->get_string("prefs"), "");  // the table is still there and nothing else appeared
  EXPECT_EQ(log.error_count(), 0u);
}

TEST_F(SqliteStoreTest, FilesAreOwnerOnlyWhateverTheUmask) {
  // With a umask of 0 the system masks nothing, so the modes checked below come from the store
  // itself. The umask belongs to the whole process, so it is put back before the checks.
  const mode_t old_umask = ::umask(0);
  // Neither "nested" nor "data" exists yet, so the store has to create both levels with the right
  // mode.
  dir = root / "nested" / "data";
  auto store = open();
  store->set_int("k", 1);
  ASSERT_TRUE(store->try_commit());
  ::umask(old_umask);
  EXPECT_EQ(mode_of(root / "nested"), 0700u);
  EXPECT_EQ(mode_of(dir), 0700u);
  EXPECT_EQ(mode_of(db_path()), 0600u);
  // The -wal and -shm files are checked while the store is still open, because SQLite normally
  // removes them when the last connection closes.
  EXPECT_EQ(mode_of(dir / "prefs.sqlite-wal"), 0600u);
  EXPECT_EQ(mode_of(dir / "prefs.sqlite-shm"), 0600u);
}

// [SECTION] Damaged files

// A real store with enough keys to span many pages, checkpointed into the main file and closed.
std::string real_database_bytes(StoreTest& t, const std::function<std::unique_ptr<SqliteStore>()>& open) {
  {
    auto store = open();
    // The values alone come to 300 * 100 = 30,000 bytes, so cutting the file in half really loses
    // pages.
    for (int i = 0; i < 300; ++i) store->set_string("key" + std::to_string(i), std::string(100, 'v'));
    // EXPECT is used because the ASSERT macros return without a value and do not compile in a
    // function that returns a string.
    EXPECT_TRUE(store->try_flush());
  }
  return read_file(t.db_path());
}

TEST_F(SqliteStoreTest, ADamagedFileIsSetAsideAndAFreshStoreStarts) {
  struct DamageCase {
    const char* name;
    // The bytes are made on demand, not up front, because two of the cases build a real database
    // in the test's own directory and need it freshly emptied first.
    std::function<std::string()> make_bytes;
  };
  const std::vector<DamageCase> cases = {
      {"garbage", [] {
         std::string s;
         // The pattern starts 7, 138, 13, so it cannot be taken for the text that opens a SQLite
         // file.
         for (int i = 0; i < 8192; ++i) s += static_cast<char>((i * 131 + 7) & 0xff);
         return s;
       }},
      {"truncated database", [&] {
         // The first half keeps a valid header that describes more pages than the file still has.
         const std::string full = real_database_bytes(*this, [&] { return open(); });
         return full.substr(0, full.size() / 2);
       }},
      {"header only", [&] { return real_database_bytes(*this, [&] { return open(); }).substr(0, 100); }},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // This must come before the writes below, since it may create and close a real database at the
    // same path.
    const std::string bytes = c.make_bytes();
    write_file(db_path(), bytes);
    // A log left beside the damaged file has to move with it, or it would sit next to the fresh
    // database under the name SQLite looks for.
    write_file(dir / "prefs.sqlite-wal", "stale wal");
    log.clear_capture();
    // The log is shared by all the cases, so the error count is taken as a baseline and each case
    // must add exactly one.
    const std::size_t errors_before = log.error_count();

    std::filesystem::path aside;
    {
      auto store = open();
      EXPECT_TRUE(store->persistent());
      EXPECT_FALSE(store->has_key("key1"));
      aside = store->set_aside_path();
      ASSERT_FALSE(aside.empty());
      EXPECT_EQ(log.error_count(), errors_before + 1);
      EXPECT_EQ(log.count_containing(db_path().string() + " is damaged"), 1u);
      EXPECT_EQ(log.count_containing("moved it to " + aside.string()), 1u);
      store->set_int("fresh", 1);
      ASSERT_TRUE(store->try_commit());
    }
    EXPECT_EQ(aside.parent_path(), dir);
    // rfind with position 0 tests for a prefix; the rest of the name is left open.
    EXPECT_EQ(aside.filename().string().rfind("prefs.sqlite.corrupt-", 0), 0u) << aside;
    // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of binary bytes.
    EXPECT_TRUE(read_file(aside) == bytes) << "the set-aside file changed";
    EXPECT_EQ(read_file(aside.string() + "-wal"), "stale wal");

    // The fresh store is healthy: the next open keeps it.
    auto again = open();
    EXPECT_TRUE(again->set_aside_path().empty());
    EXPECT_EQ(again->get_int("fresh"), 1);
    for (const auto& f : files_containing(dir, ".corrupt-"))  // the file with its -wal and -shm, nothing more
      EXPECT_EQ(f.string().rfind(aside.string(), 0), 0u) << f;
  }
}

TEST_F(SqliteStoreTest, SettingAsideNeverOverwritesAnEarlierDamagedFile) {
  std::filesystem::create_directories(dir);
  std::vector<std::filesystem::path> asides;
  for (int round = 0; round < 3; ++round) {  // same second: the names need a counter
    // Each round writes its own number into the file, so the final loop can tell whether a later
    // round replaced an earlier file.
    write_file(db_path(), "not a database, round " + std::to_string(round) + std::string(600, '!'));
    // The temporary store is destroyed at the end of this statement, so the database is closed
    // before the next round overwrites it.
    asides.push_back(open()->set_aside_path());
  }
  for (int round = 0; round < 3; ++round) {
    ASSERT_FALSE(asides[round].empty());
    EXPECT_EQ(read_file(asides[round]).rfind("not a database, round " + std::to_string(round), 0), 0u);
  }
  EXPECT_EQ(log.count_containing("is damaged"), 3u);
}

TEST_F(SqliteStoreTest, WithNoUsableDirectoryTheGameRunsFromMemory) {
  std::filesystem::create_directories(root);
  write_file(root / "a-file", "x");
  // "a-file" is a regular file, so no directory can be created beneath it.
  dir = root / "a-file" / "data";  // fails even for root, unlike a read-only directory
  auto store = open();
  EXPECT_FALSE(store->persistent());
  EXPECT_EQ(log.count_containing("progress will not be saved"), 1u);
  store->set_int("k", 3);
  EXPECT_EQ(store->get_int("k"), 3);
  // Reads and writes keep working in memory, but a commit must report failure and leave a reason
  // in last_error.
  EXPECT_FALSE(store->try_commit());
  EXPECT_FALSE(store->last_error().empty());
  EXPECT_EQ(log.error_count(), 1u);  // retries stay quiet
}

}  // namespace
}  // namespace eng::test
