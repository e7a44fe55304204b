#include "platform/store/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace eng {
namespace {

// Kinds as stored in the file; never renumber.
constexpr int kKindInt = 1;
constexpr int kKindFloat = 2;
constexpr int kKindString = 3;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

bool is_damage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Keys may hold any bytes; keep log lines readable and short.
std::string printable(std::string_view s) {
  constexpr std::size_t kMax = 64;
  std::string out;
  for (std::size_t i = 0; i < s.size() && i < kMax; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    }
  }
  if (s.size() > kMax) out += "...";
  return out;
}

std::string errno_text(int err) { return std::strerror(err); }

bool exists(const std::string& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0;
}

// Creates missing directories owner-only, whatever the umask; leaves existing ones as they are.
bool ensure_dir(const std::filesystem::path& dir, std::string& why) {
  std::filesystem::path at;
  for (const auto& part : dir) {
    at /= part;
    if (::mkdir(at.c_str(), 0700) == 0) {
      ::chmod(at.c_str(), 0700);
    } else if (const int err = errno; err != EEXIST) {
      // Some file systems answer for a folder that is there with another error (a read-only one
      // with EROFS, the browser's with EINVAL for "/"): a folder that is there is all we need.
      struct stat st {};
      if (::stat(at.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
      why = "cannot create " + at.string() + ": " + errno_text(err);
      return false;
    }
  }
  return true;
}

// SQLite gives new -wal/-shm files the main file's mode, so the main file is made owner-only first.
// Never through a symlink: O_NOFOLLOW, and only a regular file is touched.
void make_owner_only(const std::string& p, bool create) {
  const int fd = ::open(p.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | (create ? O_CREAT : 0), 0600);
  if (fd < 0) return;  // the open by SQLite reports why
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0777) != 0600) ::fchmod(fd, 0600);
  ::close(fd);
}

const char* kind_of(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

bool same_text(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Runs a statement that returns at most one interesting row; its first column lands in `first`.
int run(sqlite3* db, const char* sql, std::string* first = nullptr) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    if (first != nullptr && first->empty()) {
      const auto* text = sqlite3_column_text(st, 0);
      if (text != nullptr) first->assign(reinterpret_cast<const char*>(text));
    }
  }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string local_stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm {};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// SQLite's message for the last failure, with the result code's name when it adds something.
std::string sqlite_why(sqlite3* db, int rc) {
  std::string why = sqlite3_errmsg(db);
  const std::string name = sqlite3_errstr(rc);
  if (name != why) why += " (" + name + ")";
  return why;
}

void set_keep_on_close(sqlite3* db, bool keep) {
  int on = keep ? 1 : 0;
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on, nullptr);
  sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &on);
}

}  // namespace

int SqliteStore::read_rows(sqlite3_stmt* select, std::vector<std::pair<std::string, MemoryStore::Value>>& out) {
  const std::string p = path_.string();
  std::size_t bad_rows = 0;
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* key_text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    const std::string_view key(key_text != nullptr ? key_text : "",
                               static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
    const int kind = sqlite3_column_int(select, 1);
    const int type = sqlite3_column_type(select, 2);
    const sqlite3_int64 n = sqlite3_column_int64(select, 2);
    bool ok = false;
    if (kind == kKindInt && type == SQLITE_INTEGER && n >= std::numeric_limits<std::int32_t>::min() &&
        n <= std::numeric_limits<std::int32_t>::max()) {
      out.emplace_back(key, static_cast<std::int32_t>(n));
      ok = true;
    } else if (kind == kKindFloat && type == SQLITE_INTEGER && n >= 0 &&
               n <= std::numeric_limits<std::uint32_t>::max()) {
      out.emplace_back(key, std::bit_cast<float>(static_cast<std::uint32_t>(n)));
      ok = true;
    } else if (kind == kKindString && (type == SQLITE_BLOB || type == SQLITE_TEXT)) {
      const void* bytes = type == SQLITE_BLOB ? sqlite3_column_blob(select, 2)
                                              : static_cast<const void*>(sqlite3_column_text(select, 2));
      const auto size = static_cast<std::size_t>(sqlite3_column_bytes(select, 2));
      out.emplace_back(key, std::string(static_cast<const char*>(bytes), bytes != nullptr ? size : 0));
      ok = true;
    }
    if (!ok && ++bad_rows <= 3)
      log_.error("store: " + p + ": key '" + printable(key) + "' holds kind " + std::to_string(kind) +
                 " with a value of SQLite type " + std::to_string(type) +
                 " that this build does not read; it reads as absent and stays in the file until set again");
  }
  if (bad_rows > 3) log_.error("store: " + p + ": " + std::to_string(bad_rows - 3) + " more unreadable keys");
  return rc;
}

// The folder's real path, resolved once: links among the folders above the store are the player's
// own business (a home on another disk, say); only the store's own files are never followed, and
// SQLite refuses a link anywhere in a path it opens without following.
namespace {
std::filesystem::path real_folder(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::path real = std::filesystem::weakly_canonical(std::filesystem::absolute(dir, ec), ec);
  return ec || real.empty() ? dir : real;
}
}  // namespace

SqliteStore::SqliteStore(std::filesystem::path data_dir, Log& log, SqliteStoreOptions options)
    : dir_(real_folder(data_dir)), log_(log), options_(std::move(options)) {
  path_ = dir_ / options_.file_name;
  open_or_recover(false);
}

SqliteStore::~SqliteStore() {
  wait_for_checkpointer();
  if (pending_count() > 0) {
    next_open_attempt_ = {};  // last chance: try the file once more even if a retry just failed
    // Not said again when the line at start already told that this run's changes are not saved.
    if (!try_commit() && !unsaved_said_)
      log_.error("store: " + std::to_string(pending_count()) + " changed values could not be saved to " +
                 path_.string());
  }
  close_db();
  release_folder();
}

// One copy of the game owns a data folder at a time: each keeps the whole store in memory and writes
// what it changed, so two at once would write over each other's progress. The lock is on the folder
// itself (flock), so the kernel drops it when the process ends, however it ends, and emptying the
// folder cannot take it away. Stores of one process share its lock (a flock would keep them apart
// too). False only when another process holds it; a file system without locks goes on as before.
namespace {
struct FolderLocks {
  std::mutex mutex;
  struct Held {
    int fd;
    int users;
  };
  std::map<std::pair<dev_t, ino_t>, Held> held;
};
FolderLocks& folder_locks() {
  static FolderLocks locks;
  return locks;
}
}  // namespace

bool SqliteStore::own_folder() {
  if (folder_lock_.has_value()) return true;
  struct stat st {};
  if (::stat(dir_.c_str(), &st) != 0) return true;  // the open of the file says why
  const std::pair<dev_t, ino_t> id{st.st_dev, st.st_ino};
  FolderLocks& locks = folder_locks();
  const std::lock_guard lock(locks.mutex);
  if (auto it = locks.held.find(id); it != locks.held.end()) {
    ++it->second.users;
    folder_lock_ = id;
    return true;
  }
  const int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    locks.held[id] = {fd, 1};
    folder_lock_ = id;
    return true;
  }
  const int err = errno;
  ::close(fd);
  return err != EWOULDBLOCK;
}

void SqliteStore::release_folder() {
  if (!folder_lock_.has_value()) return;
  FolderLocks& locks = folder_locks();
  const std::lock_guard lock(locks.mutex);
  if (auto it = locks.held.find(*folder_lock_); it != locks.held.end() && --it->second.users == 0) {
    ::close(it->second.fd);  // releases the folder
    locks.held.erase(it);
  }
  folder_lock_.reset();
}

// [SECTION] Opening

bool SqliteStore::open_or_recover(bool retry) {
  std::string why;
  if (!ensure_dir(dir_, why)) {
    if (!retry) log_.error("store: " + why + "; running from memory, progress will not be saved");
    last_error_ = why;
    return false;
  }
  if (!own_folder()) {
    last_error_ = "the data folder is in use by another copy of the game";
    if (!retry) {
      log_.error("store: the data folder " + dir_.string() + " is in use by another copy of the game; this one runs "
                 "without saving (its changes are not written) and takes the folder over when that copy ends");
      unsaved_said_ = true;
    }
    return false;
  }
  if (!refuse_odd_entries()) return false;
  OpenResult result = open_file(why, retry);
  if (result == OpenResult::Ok) {
    unsaved_said_ = false;
    return true;
  }
  if (result == OpenResult::Damaged) {
    close_db();
    std::string move_why;
    if (!set_aside(move_why)) {
      last_error_ = move_why;
      log_.error("store: " + path_.string() + " is damaged (" + why + ") and could not be moved aside (" +
                 move_why + "); left it untouched; running from memory, progress will not be saved");
      return false;
    }
    std::string fresh_why;
    result = open_file(fresh_why, retry);
    if (result == OpenResult::Ok) {
      log_.error("store: " + path_.string() + " is damaged (" + why + "); moved it to " + set_aside_.string() +
                 " and started an empty store");
      return true;
    }
    close_db();
    last_error_ = fresh_why;
    log_.error("store: " + path_.string() + " is damaged (" + why + "); moved it to " + set_aside_.string() +
               ", but a fresh store could not be opened (" + fresh_why +
               "); running from memory, progress will not be saved");
    return false;
  }
  close_db();
  last_error_ = why;
  if (!retry && result == OpenResult::ReadOnly) {
    log_.error("store: " + path_.string() + " is read-only: its saved progress is read, but this run's changes "
               "are not saved while it stays so");
    unsaved_said_ = true;
  } else if (!retry) {
    log_.error("store: cannot open " + path_.string() + " (" + why +
               "); running from memory, progress will not be saved until it opens");
    unsaved_said_ = true;
  }
  return false;
}

// Moves aside whatever stands at the store's paths and is not a regular file, so that neither we
// nor SQLite ever follow it out of the data folder or block opening it (a pipe). The -journal is
// among them: SQLite looks for a hot one at every open. False if one could not be moved.
bool SqliteStore::refuse_odd_entries() {
  const std::string p = path_.string();
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const std::string at = p + suffix;
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0 || S_ISREG(st.st_mode)) continue;
    const std::string base = p + ".refused-" + local_stamp() + suffix;
    std::string to = base;
    for (int n = 1; exists(to) && n < 1000; ++n) to = base + "-" + std::to_string(n);
    if (exists(to) || ::rename(at.c_str(), to.c_str()) != 0) {
      last_error_ = at + " is " + kind_of(st.st_mode) + " and could not be moved aside";
      log_.error("store: " + last_error_ + "; left it untouched; running from memory, progress will not be saved");
      return false;
    }
    log_.error("store: " + at + " is " + kind_of(st.st_mode) + ", not a file of ours; refused it (moved it to " + to +
               ") and started a store of our own");
  }
  return true;
}

// The prefs table must be exactly ours: a table (not a view), key TEXT primary key, kind INTEGER,
// value untyped, and no triggers. Anything else would lose values quietly, so it counts as damage.
// Other tables (and indexes) in the file are left alone.
int SqliteStore::check_layout(std::string& why, bool& has_table) {
  has_table = false;
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT type, name FROM sqlite_schema WHERE name = 'prefs' OR "
                                   "(tbl_name = 'prefs' AND type <> 'index')", -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    if (type == "table" && name == "prefs") has_table = true;
    else if (why.empty()) why = name == "prefs" ? "prefs is a " + type : "prefs has a " + type + " '" + name + "'";
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return rc;
  if (!why.empty() || !has_table) return SQLITE_OK;

  struct Column {
    const char* name;
    const char* type;
    int pk;
  };
  constexpr Column kColumns[] = {{"key", "TEXT", 1}, {"kind", "INTEGER", 0}, {"value", "", 0}};
  rc = sqlite3_prepare_v2(db_, "SELECT name, type, pk, hidden FROM pragma_table_xinfo('prefs')", -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  std::size_t n = 0;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    const int pk = sqlite3_column_int(st, 2);
    if (!why.empty()) continue;
    if (n >= std::size(kColumns) || sqlite3_column_int(st, 3) != 0) {
      why = "unexpected column '" + printable(name) + "'";
    } else if (const Column& want = kColumns[n]; name != want.name) {
      why = "column " + std::to_string(n + 1) + " is '" + printable(name) + "', not '" + want.name + "'";
    } else if (!same_text(type, want.type)) {
      why = "column '" + name + "' has type '" + printable(type) + "', not '" + want.type + "'";
    } else if (pk != want.pk) {
      why = want.pk != 0 ? "key is not the primary key" : "column '" + name + "' is part of the primary key";
    }
    ++n;
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return rc;
  if (why.empty() && n < std::size(kColumns)) why = "it has " + std::to_string(n) + " columns, not 3";
  return SQLITE_OK;
}

SqliteStore::OpenResult SqliteStore::open_file(std::string& why, bool retry) {
  const std::string p = path_.string();
  make_owner_only(p, true);

  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
  int rc = sqlite3_open_v2(p.c_str(), &db_, flags, options_.vfs.empty() ? nullptr : options_.vfs.c_str());
  auto fail = [&](std::string_view what) {
    why = std::string(what) + ": " + (db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    return is_damage(rc) ? OpenResult::Damaged : OpenResult::Failed;
  };
  if (rc != SQLITE_OK) return fail("open");
  sqlite3_extended_result_codes(db_, 1);
  // Until the file has passed its checks, closing must not checkpoint or delete a -wal: a damaged
  // store is set aside exactly as it was found.
  set_keep_on_close(db_, true);
  // At start a lock held by another process (a backup, say) is waited out for longer; a retry runs on
  // the frame path and must not hitch.
  sqlite3_busy_timeout(db_, retry ? options_.busy_timeout_ms : options_.open_busy_timeout_ms);

  // Checks first, all read-only, so a file that fails them has not been touched.
  std::string check;
  if ((rc = run(db_, "PRAGMA quick_check", &check)) != SQLITE_OK) return fail("quick_check");
  if (check != "ok") {
    why = "quick_check: " + check;
    return OpenResult::Damaged;
  }
  bool has_table = false;
  std::string layout;
  if ((rc = check_layout(layout, has_table)) != SQLITE_OK) return fail("schema");
  if (!layout.empty()) {
    why = "the prefs table has another layout: " + layout;
    return OpenResult::Damaged;
  }
  // Kept apart until the whole table has been read, so a file found damaged halfway leaves nothing.
  std::vector<std::pair<std::string, MemoryStore::Value>> loaded;
  if (has_table) {
    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK) return fail("reading the values");
    rc = read_rows(select, loaded);
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return fail("reading the values");
  }

  // The busy timeout is already set: switching to WAL takes a lock another process may hold.
  std::string mode;
  if ((rc = run(db_, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail("journal mode");
  if (mode != "wal") {
    why = "could not switch to WAL (journal mode stays '" + mode + "')";
    return OpenResult::Failed;
  }
  // Checkpoints stay off the frame path: flush() and the helper thread run them.
  if ((rc = run(db_, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail("synchronous");
  if ((rc = run(db_, "PRAGMA wal_autocheckpoint=0")) != SQLITE_OK) return fail("wal_autocheckpoint");
  if ((rc = run(db_, "PRAGMA journal_size_limit=4194304")) != SQLITE_OK) return fail("journal_size_limit");
  for (const char* suffix : {"-wal", "-shm"}) make_owner_only(p + suffix, false);
  if (!has_table && (rc = run(db_, kCreateTable)) != SQLITE_OK) return fail("create table");

  if (sqlite3_db_readonly(db_, "main") == 1) {
    adopt(loaded, retry, false);  // its values are read; nothing is written, so nothing is announced
    why = "the file is read-only";
    return OpenResult::ReadOnly;
  }
  sqlite3_busy_timeout(db_, options_.busy_timeout_ms);
  const unsigned persistent = SQLITE_PREPARE_PERSISTENT;
  if ((rc = sqlite3_prepare_v3(db_, "BEGIN IMMEDIATE", -1, persistent, &begin_, nullptr)) != SQLITE_OK ||
      (rc = sqlite3_prepare_v3(db_, kUpsert, -1, persistent, &upsert_, nullptr)) != SQLITE_OK ||
      (rc = sqlite3_prepare_v3(db_, "COMMIT", -1, persistent, &commit_, nullptr)) != SQLITE_OK)
    return fail("prepare");
  if (options_.background_checkpoint_frames > 0) sqlite3_wal_hook(db_, &SqliteStore::on_wal_commit, this);
  set_keep_on_close(db_, false);
  adopt(loaded, retry, true);
  return OpenResult::Ok;
}

// Takes in the values read from the file. A session that had not read the file yet (it ran from
// memory since start) must not write what it set over saved progress: if the file holds any
// values, they replace the session's, and its unsaved changes are dropped.
void SqliteStore::adopt(std::vector<std::pair<std::string, MemoryStore::Value>>& loaded, bool retry, bool writable) {
  if (!read_the_file_ && !loaded.empty()) {
    const std::size_t dropped = values_.changed_count();
    values_.clear();
    if (retry && writable)
      log_.error("store: opened " + path_.string() + " at last; it holds saved progress this session had not read, "
                 "so the saved values are used from now on and " + std::to_string(dropped) +
                 " values set since start were dropped, not written over it");
  } else if (retry && writable) {
    log_.info("store: opened " + path_.string() + " at last; writing the values kept in memory");
  }
  read_the_file_ = true;
  for (auto& [key, value] : loaded) values_.load(key, std::move(value));
}

bool SqliteStore::set_aside(std::string& why) {
  const std::string p = path_.string();
  const std::string base = p + ".corrupt-" + local_stamp();
  for (int n = 0; n < 1000; ++n) {
    const std::string to = n == 0 ? base : base + "-" + std::to_string(n);
    if (exists(to + "-wal") || exists(to + "-shm")) continue;
    // link() claims the name only if nobody has it: a set-aside file is never overwritten.
    if (::link(p.c_str(), to.c_str()) == 0) {
      if (::unlink(p.c_str()) != 0) {
        why = "unlink after linking to " + to + ": " + errno_text(errno);
        ::unlink(to.c_str());
        return false;
      }
    } else if (errno == EEXIST) {
      continue;
    } else if (exists(to)) {
      continue;
    } else if (::rename(p.c_str(), to.c_str()) != 0) {  // file systems without hard links
      why = "rename to " + to + ": " + errno_text(errno);
      return false;
    }
    for (const char* suffix : {"-wal", "-shm"})
      if (exists(p + suffix) && ::rename((p + suffix).c_str(), (to + suffix).c_str()) != 0)
        ::unlink((p + suffix).c_str());  // a stale -wal must not be replayed into the fresh store
    set_aside_ = to;
    return true;
  }
  why = "no free name next to " + base;
  return false;
}

void SqliteStore::close_db() {
  stop_checkpointer();
  for (sqlite3_stmt** st : {&begin_, &upsert_, &commit_}) {
    sqlite3_finalize(*st);
    *st = nullptr;
  }
  if (db_ != nullptr) sqlite3_close_v2(db_);  // closing the last connection checkpoints the WAL
  db_ = nullptr;
  wal_frames_ = 0;
}

// [SECTION] Committing

bool SqliteStore::try_commit() {
  report_checkpointer_error();
  if (values_.changed_count() == 0) return true;
  // A commit during the helper's checkpoint would put frames past the ones it copies, and the WAL
  // could then never start over; waiting a frame or two in memory keeps it bounded.
  if (background_checkpoint_busy()) return false;
  if (db_ == nullptr) {
    const auto now = std::chrono::steady_clock::now();
    if (now < next_open_attempt_) return false;
    next_open_attempt_ = now + options_.reopen_interval;
    if (!open_or_recover(true)) return false;
  }
  if (!write_pending()) return false;
  values_.mark_saved();
  note_success();
  if (options_.background_checkpoint_frames > 0 && wal_frames_ >= options_.background_checkpoint_frames) {
    wal_frames_ = 0;  // the hook reports the new size after the next commit
    start_checkpointer();
    {
      const std::lock_guard lock(checkpoint_mutex_);
      checkpoint_wanted_ = true;
      checkpoint_busy_ = true;
    }
    checkpoint_wake_.notify_one();
  }
  return true;
}

bool SqliteStore::write_pending() {
  auto fail = [&](std::string_view step, int rc) {
    const std::string why = sqlite_why(db_, rc) + " (at " + std::string(step) + ")";
    sqlite3_reset(upsert_);
    if (sqlite3_get_autocommit(db_) == 0) (void)run(db_, "ROLLBACK");
    note_failure("commit", why);
    return false;
  };
  int rc = sqlite3_step(begin_);
  sqlite3_reset(begin_);
  if (rc != SQLITE_DONE) return fail("BEGIN", rc);

  bool ok = true;
  values_.for_each_changed([&](const std::string& key, const MemoryStore::Value& value) {
    if (!ok) return;
    // SQLITE_STATIC: the bytes live in values_ and stay put until the statement is reset.
    sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      sqlite3_bind_int(upsert_, 2, kKindInt);
      sqlite3_bind_int64(upsert_, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
      // The bit pattern, not a REAL: NaN would turn into NULL and every float reads back exactly.
      sqlite3_bind_int(upsert_, 2, kKindFloat);
      sqlite3_bind_int64(upsert_, 3, std::bit_cast<std::uint32_t>(*f));
    } else {
      const auto& s = std::get<std::string>(value);
      sqlite3_bind_int(upsert_, 2, kKindString);
      sqlite3_bind_blob64(upsert_, 3, s.data(), s.size(), SQLITE_STATIC);  // bytes as they are
    }
    rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    ok = rc == SQLITE_DONE;
  });
  if (!ok) return fail("write", rc);

  rc = sqlite3_step(commit_);
  sqlite3_reset(commit_);
  if (rc != SQLITE_DONE) return fail("COMMIT", rc);
  return true;
}

bool SqliteStore::try_flush() {
  wait_for_checkpointer();
  if (!try_commit()) return false;
  if (db_ == nullptr) return true;  // nothing pending and no file: nothing to checkpoint
  // TRUNCATE waits (busy timeout) for a running helper checkpoint, then empties the WAL file.
  int log_frames = 0;
  int copied = 0;
  const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, &log_frames, &copied);
  if (rc == SQLITE_OK) {
    if (checkpoint_failures_in_a_row_ > 0) last_error_.clear();
    checkpoint_failures_in_a_row_ = 0;
    return true;
  }
  const std::string why = sqlite_why(db_, rc);
  last_error_ = "checkpoint: " + why;
  if (checkpoint_failures_in_a_row_++ == 0)
    log_.error("store: checkpoint of " + path_.string() + " failed: " + why +
               "; the committed values are safe in the WAL and the next flush tries again (repeats are not logged)");
  return false;
}

void SqliteStore::note_failure(std::string_view operation, const std::string& why) {
  last_error_ = std::string(operation) + ": " + why;
  if (failures_in_a_row_++ == 0)
    log_.error("store: " + std::string(operation) + " to " + path_.string() + " failed: " + why +
               "; values stay in memory and will be written at the next commit (repeats are not logged)");
}

void SqliteStore::note_success() {
  if (failures_in_a_row_ > 0)
    log_.info("store: commit to " + path_.string() + " succeeded after " + std::to_string(failures_in_a_row_) +
              " failed attempts");
  failures_in_a_row_ = 0;
  last_error_.clear();
}

// [SECTION] Background checkpoints

int SqliteStore::on_wal_commit(void* self, sqlite3*, const char*, int frames) {
  static_cast<SqliteStore*>(self)->wal_frames_ = frames;
  return SQLITE_OK;
}

void SqliteStore::wait_for_checkpointer() {
  std::unique_lock lock(checkpoint_mutex_);
  checkpoint_idle_.wait(lock, [this] { return !checkpoint_busy_; });
}

void SqliteStore::start_checkpointer() {
  if (checkpointer_.joinable()) return;
  checkpoint_stop_ = false;
  checkpointer_ = std::thread([this] { checkpointer_main(); });
}

void SqliteStore::stop_checkpointer() {
  if (!checkpointer_.joinable()) return;
  {
    const std::lock_guard lock(checkpoint_mutex_);
    checkpoint_stop_ = true;
  }
  checkpoint_wake_.notify_one();
  checkpointer_.join();
  {
    const std::lock_guard lock(checkpoint_mutex_);
    checkpoint_wanted_ = false;  // a request the helper never took must not hold commits back
    checkpoint_busy_ = false;
  }
  report_checkpointer_error();
}

void SqliteStore::checkpointer_main() {
  sqlite3* db = nullptr;
  const std::string p = path_.string();
  std::unique_lock lock(checkpoint_mutex_);
  for (;;) {
    checkpoint_wake_.wait(lock, [this] { return checkpoint_wanted_ || checkpoint_stop_; });
    if (checkpoint_stop_) break;
    checkpoint_wanted_ = false;
    lock.unlock();
    std::string error;
    int rc = SQLITE_OK;
    if (db == nullptr) {
      rc = sqlite3_open_v2(p.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                           options_.vfs.empty() ? nullptr : options_.vfs.c_str());
      // A connection learns the file is in WAL mode only by reading it; until then a checkpoint is a no-op.
      std::string mode;
      if (rc == SQLITE_OK) rc = run(db, "PRAGMA journal_mode", &mode);
      if (rc == SQLITE_OK && mode != "wal") rc = SQLITE_ERROR;
      if (rc != SQLITE_OK) {
        error = std::string("open: ") + (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        db = nullptr;
      }
    }
    // PASSIVE: copies what it can without waiting for, or blocking, the main thread's commits.
    if (db != nullptr) {
      rc = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
      if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY)
        error = "checkpoint: " + sqlite_why(db, rc);
    }
    lock.lock();
    if (!error.empty()) checkpointer_error_ = error;
    if (!checkpoint_wanted_) checkpoint_busy_ = false;
    if (!checkpoint_busy_) checkpoint_idle_.notify_all();
  }
  lock.unlock();
  if (db != nullptr) sqlite3_close_v2(db);
}

void SqliteStore::report_checkpointer_error() {
  std::string error;
  {
    const std::lock_guard lock(checkpoint_mutex_);
    error.swap(checkpointer_error_);
  }
  if (!error.empty())
    log_.error("store: background " + error + " on " + path_.string() +
               "; the committed values are safe in the WAL and it is tried again later");
}

}  // namespace eng
