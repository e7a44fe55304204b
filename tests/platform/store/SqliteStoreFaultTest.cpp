// The store under injected I/O faults: every failure is logged once, what was committed before stays
// on disk, what was set stays readable, and the next commit after the fault clears writes it all.
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "StoreTestSupport.h"
#include "platform/store/FaultVfs.h"

namespace eng::test {
namespace {

class SqliteStoreFaultTest : public StoreTest {
 public:
  SqliteStoreFaultTest() {
    EXPECT_TRUE(FaultVfs::install());
    FaultVfs::reset();
  }
  ~SqliteStoreFaultTest() override { FaultVfs::reset(); }

  static SqliteStoreOptions faulty() {
    SqliteStoreOptions o;
    o.vfs = FaultVfs::kName;
    o.background_checkpoint_frames = 0;  // keep every file call on this thread, in order
    o.reopen_interval = std::chrono::milliseconds(0);
    return o;
  }

  struct Values {
    std::int32_t i;
    float f;
    std::string s;
  };
  static void set(Store& store, const Values& v) {
    store.set_int("i", v.i);
    store.set_float("f", v.f);
    store.set_string("s", v.s);
  }
  static void expect(const Store& store, const Values& v) {
    EXPECT_EQ(store.get_int("i"), v.i);
    EXPECT_EQ(store.get_float("f"), v.f);
    EXPECT_EQ(store.get_string("s"), v.s);
  }
  // A second look at the file through the plain VFS, while the faulty store may still be open.
  void expect_on_disk(const Values& v) {
    Log other;
    other.set_console(false);
    SqliteStore store(dir, other);
    expect(store, v);
    EXPECT_EQ(store.get_string("untouched"), "kept");
    EXPECT_EQ(other.error_count(), 0u);
  }

  const Values before{1, 1.5f, "one"};
  const Values after{2, 2.5f, "two"};
};

enum class Step { Open, Commit, Flush };

struct FaultCase {
  const char* name;
  Step step;  // where the fault bites
  std::function<void()> arm;
  bool persists;       // fails again when tried again
  const char* logged;  // part of the one error line expected
};

TEST_F(SqliteStoreFaultTest, FailuresAreLoggedAndNothingCommittedIsLost) {
  const char* kCommitFailed = "values stay in memory and will be written at the next commit";
  const std::vector<FaultCase> cases = {
      {"first write of a commit", Step::Commit, [] { FaultVfs::fail(FaultOp::Write, 1, FaultMode::Once); }, false,
       kCommitFailed},
      {"last write of a commit", Step::Commit, [] { FaultVfs::fail(FaultOp::Write, 3, FaultMode::Once); }, false,
       kCommitFailed},
      {"every write", Step::Commit, [] { FaultVfs::fail(FaultOp::Write, 1, FaultMode::Persistent); }, true,
       kCommitFailed},
      {"WAL header sync", Step::Commit, [] { FaultVfs::fail(FaultOp::Sync, 1, FaultMode::Once); }, false, kCommitFailed},
      {"disk full", Step::Commit, [] { FaultVfs::set_disk_full(true); }, true, kCommitFailed},
      {"checkpoint sync", Step::Flush, [] { FaultVfs::fail(FaultOp::Sync, 1, FaultMode::Once); }, false, "checkpoint of"},
      {"every checkpoint sync", Step::Flush, [] { FaultVfs::fail(FaultOp::Sync, 1, FaultMode::Persistent); }, true,
       "checkpoint of"},
      {"checkpoint write", Step::Flush, [] { FaultVfs::fail(FaultOp::Write, 1, FaultMode::Persistent); }, true,
       "checkpoint of"},
      {"open of the file", Step::Open, [] { FaultVfs::fail(FaultOp::Open, 1, FaultMode::Once); }, false, "cannot open"},
      {"every open", Step::Open, [] { FaultVfs::fail(FaultOp::Open, 1, FaultMode::Persistent); }, true, "cannot open"},
      {"open of the WAL", Step::Open, [] { FaultVfs::fail(FaultOp::Open, 2, FaultMode::Persistent); }, true, "cannot open"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir);
    FaultVfs::reset();
    {
      auto plain = open();
      set(*plain, before);
      plain->set_string("untouched", "kept");
      ASSERT_TRUE(plain->try_flush());
    }
    log.clear_capture();
    const std::size_t errors = log.error_count();

    if (c.step == Step::Open) c.arm();
    auto store = open(faulty());
    if (c.step == Step::Open) {
      EXPECT_FALSE(store->persistent());
    } else {
      ASSERT_TRUE(store->persistent());
      expect(*store, before);
    }
    set(*store, after);
    if (c.step == Step::Flush) {
      ASSERT_TRUE(store->try_commit());  // the checkpoint is what fails
    }
    if (c.step != Step::Open) c.arm();
    // A fault that persists fails the retry too, and is still logged once.
    for (int attempt = 0; attempt < (c.persists ? 2 : 1); ++attempt) {
      if (c.step == Step::Commit) {
        EXPECT_FALSE(store->try_commit());
      } else if (c.step == Step::Flush) {
        EXPECT_FALSE(store->try_flush());
      }
    }
    EXPECT_EQ(log.error_count(), errors + 1);
    EXPECT_EQ(log.count_containing(c.logged), 1u);
    EXPECT_GT(FaultVfs::injected(), 0u);
    EXPECT_FALSE(store->last_error().empty());
    expect(*store, after);
    expect_on_disk(c.step == Step::Flush ? after : before);

    FaultVfs::reset();
    EXPECT_TRUE(store->try_flush());
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->pending_count(), 0u);
    EXPECT_TRUE(store->last_error().empty());
    EXPECT_EQ(store->get_string("untouched"), "kept");  // read back from the file once it opened
    // A session that could not open the file never read it: the saved values win over what it set.
    const bool never_read = c.step == Step::Open;
    EXPECT_EQ(log.count_containing("values set since start were dropped"), never_read ? 1u : 0u);
    EXPECT_EQ(log.error_count(), errors + (never_read ? 2 : 1));
    expect(*store, never_read ? before : after);
    store.reset();
    expect_on_disk(never_read ? before : after);
  }
}

TEST_F(SqliteStoreFaultTest, ACommitWithNothingChangedTouchesNoFile) {
  auto store = open(faulty());
  store->set_int("k", 1);
  ASSERT_TRUE(store->try_commit());
  const std::uint32_t calls = FaultVfs::file_calls();
  for (int frame = 0; frame < 10; ++frame) EXPECT_TRUE(store->try_commit());
  EXPECT_EQ(FaultVfs::file_calls(), calls);
  store->set_int("k", 2);
  EXPECT_TRUE(store->try_commit());
  EXPECT_GT(FaultVfs::file_calls(), calls);
}

TEST_F(SqliteStoreFaultTest, ADamagedFileIsSetAsideEvenWhenNoFreshStoreCanOpen) {
  std::filesystem::create_directories(dir);
  const std::string garbage(4096, '\x5a');
  write_file(db_path(), garbage);
  FaultVfs::fail(FaultOp::Open, 2, FaultMode::Persistent);  // the damaged file opens, the fresh one won't
  auto store = open(faulty());
  EXPECT_FALSE(store->persistent());
  ASSERT_FALSE(store->set_aside_path().empty());
  EXPECT_TRUE(read_file(store->set_aside_path()) == garbage);
  EXPECT_EQ(log.count_containing("progress will not be saved"), 1u);
  store->set_int("k", 5);
  EXPECT_EQ(store->get_int("k"), 5);
  EXPECT_FALSE(store->try_commit());
  FaultVfs::reset();
  EXPECT_TRUE(store->try_commit());
  store.reset();
  EXPECT_EQ(open()->get_int("k"), 5);
}

// Commits spaced like frames: the helper thread keeps the WAL from growing with every commit.
TEST_F(SqliteStoreFaultTest, TheHelperThreadKeepsTheWalSmall) {
  SqliteStoreOptions options;
  options.background_checkpoint_frames = 16;
  auto store = open(options);
  constexpr int kCommits = 150;
  for (int i = 0; i < kCommits; ++i) {
    store->set_string("key" + std::to_string(i), std::string(3000, 'w'));  // a page or more each
    ASSERT_TRUE(store->try_commit());
    // Let the helper finish before the next commit, however loaded the machine is.
    for (int wait = 0; wait < 5000 && store->background_checkpoint_busy(); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  struct stat st {};
  ASSERT_EQ(::stat((dir / "prefs.sqlite-wal").c_str(), &st), 0);
  EXPECT_LT(st.st_size, kCommits * 4096 / 2) << "the WAL was not checkpointed";
  EXPECT_EQ(log.error_count(), 0u);
}

// A key written every frame as fast as the loop goes: the helper's checkpoints must still let the
// WAL start over, and the flush at exit must not find the database locked by the helper.
TEST_F(SqliteStoreFaultTest, AWriteEveryFrameKeepsTheWalBounded) {
  SqliteStoreOptions options;
  options.background_checkpoint_frames = 16;
  auto store = open(options);
  const auto wal = dir / "prefs.sqlite-wal";
  std::uintmax_t peak = 0;
  std::size_t deferred = 0;
  for (int frame = 0; frame < 4000; ++frame) {
    store->set_int("frame", frame);
    if (!store->try_commit()) ++deferred;
    std::error_code ec;
    peak = std::max(peak, std::filesystem::file_size(wal, ec));
  }
  EXPECT_LT(peak, 64u * 4120u) << "the WAL grew past a few checkpoints' worth";
  EXPECT_TRUE(store->try_flush());
  EXPECT_EQ(store->pending_count(), 0u);
  EXPECT_EQ(log.error_count(), 0u);
  store.reset();
  EXPECT_EQ(open()->get_int("frame"), 3999);
  EXPECT_LT(deferred, 4000u);
}

// A file this process may not write: its saved values are read, and one line says, truthfully,
// that the run's changes are not saved (not "opened at last; writing", not a count at the end too).
TEST_F(SqliteStoreFaultTest, AReadOnlyFileIsSaidOnceAndItsValuesAreRead) {
  {
    auto store = open();
    set(*store, before);
    store->flush();
  }
  FaultVfs::set_read_only(true);
  {
    auto store = open(faulty());
    expect(*store, before);
    set(*store, after);
    for (int i = 0; i < 3; ++i) store->commit();  // each retries the open at once
  }
  FaultVfs::set_read_only(false);
  std::size_t lines = 0;
  for (const auto& e : log.captured())
    if (e.text.find(db_path().string()) != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1u);
  EXPECT_EQ(log.count_containing("is read-only: its saved progress is read, but this run's changes are not saved"), 1u);
  EXPECT_EQ(log.count_containing("writing the values kept in memory"), 0u);
  SqliteStore again(dir, log);
  expect(again, before);
}

}  // namespace
}  // namespace eng::test
