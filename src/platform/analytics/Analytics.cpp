#include "platform/analytics/Analytics.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/device/Clock.h"
#include "platform/device/Device.h"
#include "platform/store/SqliteStore.h"

namespace eng {

namespace {
struct AnalyticsSlot {
  std::unique_ptr<Analytics> analytics;
};

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY, recorded_at TEXT NOT NULL, name TEXT NOT NULL)";
constexpr std::uint64_t kReopenFrames = 300;  // about 5 s between tries when the file cannot be opened
}  // namespace

Analytics::Analytics(Program& program, std::filesystem::path database)
    : program_(program), log_(program.log()), database_(std::move(database)) {}

Analytics::~Analytics() {
  program_.world().remove_system(this);
  if (!pending_.empty()) {
    next_open_frame_ = 0;  // last chance: try the file once more even if a retry just failed
    if (!write_pending())
      log_.error("Analytics: " + std::to_string(pending_.size()) + " events could not be saved to " +
                 database_.string() + (last_error_.empty() ? "" : ": " + last_error_));
  }
  close();
}

Analytics& Analytics::of(Program& program) {
  auto& slot = program.state<AnalyticsSlot>();
  if (!slot.analytics) {
    std::filesystem::path db;
    // Any other kind of store leaves the path empty, which makes write_pending() keep the events
    // in memory.
    if (auto* sqlite = dynamic_cast<SqliteStore*>(&program.store())) db = sqlite->path();
    slot.analytics = std::make_unique<Analytics>(program, db);
    program.world().add_system(slot.analytics.get());
  }
  return *slot.analytics;
}

void Analytics::record(std::string name) {
  if (pending_.size() >= kMaxPending) {
    // Drops the oldest tenth at once, for example 100 of 1000, so the erase and its log line do
    // not recur with every new event.
    const std::size_t drop = pending_.size() / 10;  // their times stay until the next write
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(drop));
    log_.error("Analytics: " + std::to_string(drop) + " unwritten events dropped (the database is not writable)");
  }
  // One clock read per frame: the events of a frame share its time.
  const std::uint64_t frame = program_.world().time().frame;
  // The empty check covers the first event, when stamp_frame_ does not yet stand for a recorded
  // time.
  if (stamps_.empty() || stamp_frame_ != frame) {
    stamps_.push_back(program_.device().clock().now().truncated_to_seconds().to_string());
    stamp_frame_ = frame;
  }
  pending_.push_back(Pending{std::move(name), static_cast<std::uint32_t>(stamps_.size() - 1)});
}

void Analytics::on_end_frame(World&) {
  if (!pending_.empty()) (void)write_pending();
}

void Analytics::fail(const std::string& why) {
  last_error_ = why;
  if (!failure_logged_) log_.error("Analytics: events not written to " + database_.string() + ": " + why + " (kept, tried again)");
  failure_logged_ = true;
  if (db_ != nullptr) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool Analytics::open() {
  if (db_ != nullptr) return true;
  if (program_.world().time().frame < next_open_frame_) return false;
  next_open_frame_ = program_.world().time().frame + kReopenFrames;
  // The store made the file (and refused links and odd files among its own); this connection only
  // adds its table, and never follows a link either.
  int rc = sqlite3_open_v2(database_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                           nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(db_, 100);
  // As the store's own connection: WAL appends without an fsync per commit.
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  std::string why;
  if (rc == SQLITE_OK) rc = set_aside_foreign_table(why);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kCreate, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v3(db_, "INSERT INTO events(recorded_at, name) VALUES(?, ?)", -1, SQLITE_PREPARE_PERSISTENT,
                            &insert_, nullptr);
  if (rc == SQLITE_OK) {
    std::string sql = "INSERT INTO events(recorded_at, name) VALUES(?, ?)";
    for (std::size_t k = 1; k < kBatchRows; ++k) sql += ",(?, ?)";
    rc = sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &insert_batch_, nullptr);
  }
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v3(db_, "DELETE FROM events WHERE id <= (SELECT max(id) FROM events) - ?", -1,
                            SQLITE_PREPARE_PERSISTENT, &trim_, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int64(trim_, 1, static_cast<sqlite3_int64>(kMaxRows));
  if (rc != SQLITE_OK) {
    fail(!why.empty() ? why : db_ != nullptr ? sqlite3_errmsg(db_) : "cannot open");
    close();
    return false;
  }
  return true;
}

// An "events" table of another layout (another program's, an older one) is renamed out of the way,
// never written into or dropped, so that ours can take its name.
int Analytics::set_aside_foreign_table(std::string& why) {
  struct Column {
    const char* name;
    const char* type;
    int pk;
  };
  constexpr Column kColumns[] = {{"id", "INTEGER", 1}, {"recorded_at", "TEXT", 0}, {"name", "TEXT", 0}};
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT type FROM sqlite_schema WHERE name = 'events'", -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  std::string type;
  if ((rc = sqlite3_step(st)) == SQLITE_ROW) type = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return rc;
  if (type.empty()) return SQLITE_OK;  // no table yet: ours is made next
  if (type != "table") {
    why = "\"events\" is a " + type;
  } else {
    rc = sqlite3_prepare_v2(db_, "SELECT name, type, pk FROM pragma_table_info('events')", -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    std::size_t n = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      const auto* col_type = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
      if (why.empty() && (n >= std::size(kColumns) || std::string_view(name) != kColumns[n].name ||
                          std::string_view(col_type) != kColumns[n].type || sqlite3_column_int(st, 2) != kColumns[n].pk))
        why = "column " + std::to_string(n + 1) + " is not " +
              (n < std::size(kColumns) ? std::string(kColumns[n].name) : std::string("expected"));
      ++n;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return rc;
    if (why.empty() && n != std::size(kColumns)) why = "it has " + std::to_string(n) + " columns, not 3";
  }
  if (why.empty()) return SQLITE_OK;
  if (type != "table") {
    why += "; left it untouched";
    return SQLITE_ERROR;
  }
  std::string to = "events.refused-" + program_.device().clock().now().truncated_to_seconds().to_string();
  for (char& c : to)
    if (c == ' ' || c == ':') c = c == ' ' ? '-' : '.';
  const std::string sql = "ALTER TABLE events RENAME TO \"" + to + "\"";
  rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) why.clear();
  if (rc == SQLITE_OK)
    log_.error("Analytics: the table \"events\" in " + database_.string() + " has another layout (" + why +
               "); renamed it to \"" + to + "\" and started a table of our own");
  return rc;
}

void Analytics::close() {
  if (insert_ != nullptr) sqlite3_finalize(insert_);
  if (insert_batch_ != nullptr) sqlite3_finalize(insert_batch_);
  if (trim_ != nullptr) sqlite3_finalize(trim_);
  insert_ = insert_batch_ = trim_ = nullptr;
  if (db_ != nullptr) sqlite3_close(db_);
  db_ = nullptr;
}

void Analytics::done_pending() {
  pending_.clear();
  // The time of the frame still being recorded stays for its later events.
  if (!stamps_.empty()) stamps_.erase(stamps_.begin(), stamps_.end() - 1);
}

bool Analytics::write_pending() {
  if (database_.empty()) {
    for (Pending& e : pending_) kept_.push_back(AnalyticsEvent{0, stamps_[e.stamp], std::move(e.name)});
    done_pending();
    return true;
  }
  if (!open()) return false;
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    fail(sqlite3_errmsg(db_));
    return false;
  }
  // Rows go kBatchRows to a statement: far fewer steps than one insert per event.
  std::size_t i = 0;
  while (i < pending_.size()) {
    const std::size_t n = std::min(kBatchRows, pending_.size() - i);
    sqlite3_stmt* st = n == kBatchRows ? insert_batch_ : insert_;
    for (std::size_t k = 0; k < (n == kBatchRows ? n : 1); ++k) {
      const Pending& e = pending_[i + k];
      const std::string& at = stamps_[e.stamp];
      const int col = static_cast<int>(2 * k);
      sqlite3_bind_text(st, col + 1, at.c_str(), static_cast<int>(at.size()), SQLITE_STATIC);
      sqlite3_bind_text(st, col + 2, e.name.c_str(), static_cast<int>(e.name.size()), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) {
      fail(sqlite3_errmsg(db_));
      return false;
    }
    i += n == kBatchRows ? n : 1;
  }
  // The oldest rows go as new ones come, so the table never grows past kMaxRows (a rowid range).
  const int trimmed = sqlite3_step(trim_);
  sqlite3_reset(trim_);
  if (trimmed != SQLITE_DONE) {
    fail(sqlite3_errmsg(db_));
    return false;
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    fail(sqlite3_errmsg(db_));
    return false;
  }
  failure_logged_ = false;
  done_pending();
  return true;
}

std::vector<AnalyticsEvent> Analytics::read_all(const std::filesystem::path& database, std::string& error) {
  std::vector<AnalyticsEvent> out;
  sqlite3* db = nullptr;
  std::error_code ec;
  // The error_code overload keeps a failed check from throwing.
  if (!std::filesystem::exists(database, ec)) {
    error = "no saved data at " + database.string();
    return out;
  }
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    error = db != nullptr ? sqlite3_errmsg(db) : "cannot open";
    sqlite3_close(db);
    return out;
  }
  sqlite3_busy_timeout(db, 1000);
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT id, recorded_at, name FROM events ORDER BY id", -1, &select, nullptr);
  if (rc != SQLITE_OK) {
    // A store that never recorded an event has no table: nothing to show, not an error.
    const std::string why = sqlite3_errmsg(db);
    if (why.find("no such table") == std::string::npos) error = why;
    sqlite3_close(db);
    return out;
  }
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    AnalyticsEvent e;
    e.id = sqlite3_column_int64(select, 0);
    // A null column gives a null pointer, which must not be assigned to a string; the field then
    // stays empty.
    if (const auto* t = sqlite3_column_text(select, 1)) e.recorded_at = reinterpret_cast<const char*>(t);
    if (const auto* n = sqlite3_column_text(select, 2)) e.name = reinterpret_cast<const char*>(n);
    out.push_back(std::move(e));
  }
  // Rows read before a failure are still returned, so a caller has to look at error, not just at
  // the list.
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
  sqlite3_finalize(select);
  sqlite3_close(db);
  return out;
}

}  // namespace eng
