#include "platform/analytics/Analytics.h"

#include <sqlite3.h>

#include <memory>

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
  if (!pending_.empty()) (void)write_pending();
  close();
}

Analytics& Analytics::of(Program& program) {
  auto& slot = program.state<AnalyticsSlot>();
  if (!slot.analytics) {
    std::filesystem::path db;
    if (auto* sqlite = dynamic_cast<SqliteStore*>(&program.store())) db = sqlite->path();
    slot.analytics = std::make_unique<Analytics>(program, db);
    program.world().add_system(slot.analytics.get());
  }
  return *slot.analytics;
}

void Analytics::record(std::string name) {
  if (pending_.size() >= kMaxPending) {
    const std::size_t drop = pending_.size() / 10;
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(drop));
    log_.error("Analytics: " + std::to_string(drop) + " unwritten events dropped (the database is not writable)");
  }
  // One clock read per frame: the events of a frame share its time.
  const std::uint64_t frame = program_.world().time().frame;
  if (stamp_.empty() || stamp_frame_ != frame) {
    stamp_ = program_.device().clock().now().truncated_to_seconds().to_string();
    stamp_frame_ = frame;
  }
  pending_.push_back(AnalyticsEvent{0, stamp_, std::move(name)});
}

void Analytics::on_end_frame(World&) {
  if (!pending_.empty()) (void)write_pending();
}

void Analytics::fail(const std::string& why) {
  if (!failure_logged_) log_.error("Analytics: events not written to " + database_.string() + ": " + why + " (kept, tried again)");
  failure_logged_ = true;
  if (db_ != nullptr) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool Analytics::open() {
  if (db_ != nullptr) return true;
  if (program_.world().time().frame < next_open_frame_) return false;
  next_open_frame_ = program_.world().time().frame + kReopenFrames;
  // The store made the file; this connection only adds its table.
  int rc = sqlite3_open_v2(database_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(db_, 100);
  // As the store's own connection: WAL appends without an fsync per commit.
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kCreate, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v3(db_, "INSERT INTO events(recorded_at, name) VALUES(?1, ?2)", -1, SQLITE_PREPARE_PERSISTENT,
                            &insert_, nullptr);
  if (rc != SQLITE_OK) {
    fail(db_ != nullptr ? sqlite3_errmsg(db_) : "cannot open");
    close();
    return false;
  }
  return true;
}

void Analytics::close() {
  if (insert_ != nullptr) sqlite3_finalize(insert_);
  insert_ = nullptr;
  if (db_ != nullptr) sqlite3_close(db_);
  db_ = nullptr;
}

bool Analytics::write_pending() {
  if (database_.empty()) {
    kept_.insert(kept_.end(), std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
    pending_.clear();
    return true;
  }
  if (!open()) return false;
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    fail(sqlite3_errmsg(db_));
    return false;
  }
  for (AnalyticsEvent& e : pending_) {
    sqlite3_bind_text(insert_, 1, e.recorded_at.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(insert_, 2, e.name.c_str(), static_cast<int>(e.name.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(insert_);
    sqlite3_reset(insert_);
    if (rc != SQLITE_DONE) {
      fail(sqlite3_errmsg(db_));
      return false;
    }
    e.id = sqlite3_last_insert_rowid(db_);
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    fail(sqlite3_errmsg(db_));
    return false;
  }
  failure_logged_ = false;
  kept_.swap(pending_);
  pending_.clear();
  return true;
}

std::vector<AnalyticsEvent> Analytics::read_all(const std::filesystem::path& database, std::string& error) {
  std::vector<AnalyticsEvent> out;
  sqlite3* db = nullptr;
  std::error_code ec;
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
    if (const auto* t = sqlite3_column_text(select, 1)) e.recorded_at = reinterpret_cast<const char*>(t);
    if (const auto* n = sqlite3_column_text(select, 2)) e.name = reinterpret_cast<const char*>(n);
    out.push_back(std::move(e));
  }
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
  sqlite3_finalize(select);
  sqlite3_close(db);
  return out;
}

}  // namespace eng
