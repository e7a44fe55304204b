#pragma once
// The saved store on disk: one SQLite file in the data directory, loaded into memory at open.
//
// Reads are served from memory and writes land there at once; commit() writes the keys changed
// since the last commit in one transaction, and does no SQL at all when nothing changed. The file is
// in WAL mode with synchronous=NORMAL, so a commit is a few appends to the WAL and no fsync: a crash
// of the program loses nothing committed (a power cut may lose the last few commits, never the file).
//
// Checkpoints never run inside commit(): flush() runs a TRUNCATE checkpoint (pause, exit), and once
// the WAL passes background_checkpoint_frames a helper thread runs a PASSIVE one on its own
// connection. Commits wait in memory while it runs, so it always catches up and the next commit
// starts the WAL over: a game that writes every frame and never pauses keeps the WAL small.
//
// Failures never stop the game. A failed commit is logged, rolled back and tried again at the next
// commit with everything still in memory. A file that is corrupt or not a database is moved aside
// (prefs.sqlite.corrupt-YYYYMMDD-HHMMSS[-N], with its -wal and -shm) and a fresh store starts in its
// place; so is a prefs table of another layout. A store file, -wal, -shm or -journal that is not a
// regular file (a symlink, a pipe) is never opened or followed: it is moved aside as
// prefs.sqlite.refused-... .
//
// One process owns a data folder at a time (a lock on the folder, dropped by the kernel when the
// process ends): a second copy of the game says so in one line and runs without saving, trying now
// and then to take the folder over, as below.
//
// If the file cannot be opened at all (locked by another process, say), the store runs from memory
// and retries the open now and then. Such a session never read the player's saved values, so when the
// file opens at last and holds any, they win: what the session set before is dropped, not written.
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

struct SqliteStoreOptions {
  std::string file_name = "prefs.sqlite";
  std::string vfs;                   // SQLite VFS name; empty: the default one (tests pass FaultVfs)
  int busy_timeout_ms = 100;         // a commit waits this long for a lock, then retries next frame
  int open_busy_timeout_ms = 3000;   // the open at start waits this long for a lock before giving up
  int background_checkpoint_frames = 1000;  // WAL frames (pages) before the helper checkpoints; 0: never
  std::chrono::milliseconds reopen_interval{5000};  // while running from memory, between open attempts
};

class SqliteStore final : public Store {
 public:
  SqliteStore(std::filesystem::path data_dir, Log& log, SqliteStoreOptions options = {});
  ~SqliteStore() override;  // commits what is pending
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  [[nodiscard]] std::int32_t get_int(std::string_view key) const override { return values_.get_int(key); }
  [[nodiscard]] float get_float(std::string_view key) const override { return values_.get_float(key); }
  [[nodiscard]] std::string get_string(std::string_view key) const override { return values_.get_string(key); }
  void set_int(std::string_view key, std::int32_t value) override { values_.set_int(key, value); }
  void set_float(std::string_view key, float value) override { values_.set_float(key, value); }
  void set_string(std::string_view key, std::string_view value) override { values_.set_string(key, value); }
  [[nodiscard]] bool has_key(std::string_view key) const override { return values_.has_key(key); }

  void commit() override { (void)try_commit(); }
  void flush() override { (void)try_flush(); }

  // True when every value set so far is on disk (trivially so when nothing was pending). False, with
  // nothing logged, while the helper thread checkpoints: the values wait in memory until it is done.
  [[nodiscard]] bool try_commit();
  // try_commit() plus a checkpoint; false if either failed.
  [[nodiscard]] bool try_flush();

  // False while running from memory only (no file could be opened).
  [[nodiscard]] bool persistent() const { return db_ != nullptr; }
  [[nodiscard]] std::size_t pending_count() const { return values_.changed_count(); }
  // True once the values in memory came from the file (or the file was new): only then may the
  // session's changes be written over it.
  [[nodiscard]] bool read_the_file() const { return read_the_file_; }
  // True while the helper thread has a checkpoint asked for or running (tests wait on it).
  [[nodiscard]] bool background_checkpoint_busy() const {
    const std::lock_guard lock(checkpoint_mutex_);
    return checkpoint_busy_;
  }
  // The last SQLite or file-system failure, "" after a success.
  [[nodiscard]] const std::string& last_error() const { return last_error_; }
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  // Where a damaged file was moved at open; empty if none was.
  [[nodiscard]] const std::filesystem::path& set_aside_path() const { return set_aside_; }

 private:
  enum class OpenResult { Ok, Damaged, Failed, ReadOnly };

  bool open_or_recover(bool retry);
  bool own_folder();
  void release_folder();
  bool refuse_odd_entries();
  OpenResult open_file(std::string& why, bool retry);
  int check_layout(std::string& why, bool& has_table);
  void adopt(std::vector<std::pair<std::string, MemoryStore::Value>>& loaded, bool retry, bool writable);
  int read_rows(sqlite3_stmt* select, std::vector<std::pair<std::string, MemoryStore::Value>>& out);
  bool set_aside(std::string& why);
  void close_db();
  bool write_pending();
  void note_failure(std::string_view operation, const std::string& why);
  void note_success();
  void report_checkpointer_error();

  void wait_for_checkpointer();
  void start_checkpointer();
  void stop_checkpointer();
  void checkpointer_main();
  static int on_wal_commit(void* self, sqlite3* db, const char* schema, int frames);

  std::filesystem::path dir_;
  std::filesystem::path path_;
  Log& log_;
  SqliteStoreOptions options_;
  MemoryStore values_;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  int wal_frames_ = 0;  // WAL size after the last commit, from the WAL hook

  std::filesystem::path set_aside_;
  bool read_the_file_ = false;
  std::optional<std::pair<dev_t, ino_t>> folder_lock_;  // the data folder this store owns
  bool unsaved_said_ = false;  // a line has said this run's changes are not saved
  std::string last_error_;
  std::size_t failures_in_a_row_ = 0;  // only the first of a run is logged, so a full disk can't flood the log
  std::size_t checkpoint_failures_in_a_row_ = 0;
  std::chrono::steady_clock::time_point next_open_attempt_;

  std::thread checkpointer_;
  mutable std::mutex checkpoint_mutex_;
  std::condition_variable checkpoint_wake_;
  std::condition_variable checkpoint_idle_;
  bool checkpoint_wanted_ = false;
  bool checkpoint_busy_ = false;
  bool checkpoint_stop_ = false;
  std::string checkpointer_error_;  // set by the helper, logged by the main thread
};

}  // namespace eng
