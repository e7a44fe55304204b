#pragma once
// The analytics service: custom events by name, kept on the device in the saved store's database
// (table "events" beside the store's own, on a connection of its own, so the store's open and
// recovery stay as they are). Recording is an append to memory, all a frame handler pays; the
// events of a frame are written in one transaction at the frame's end, right after the store's
// commit (and whatever is left when the program ends). Without a data folder events stay in memory.
//
// A write that fails keeps the events and tries again next frame; only the first failure of a run
// is logged. A backlog past kMaxPending drops the oldest events, with one line saying how many.
// Each write also drops the oldest rows past kMaxRows, so the table stays bounded. An "events" table
// of another layout is renamed aside ("events.refused-...") and ours takes its place. What cannot be
// written when the program ends is said in one line.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/World.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class Log;
class Program;

struct AnalyticsEvent {
  std::int64_t id = 0;       // 0 until written
  std::string recorded_at;   // local date-time, "YYYY-MM-DD HH:MM:SS"
  std::string name;
};

class Analytics final : public System {
 public:
  static constexpr std::size_t kMaxPending = 100000;
  // Rows the table keeps: the newest ones, about a thousand full play-throughs.
  static constexpr std::size_t kMaxRows = 10000;
  static constexpr const char* kTable = "events";

  // `database` empty: memory only.
  Analytics(Program& program, std::filesystem::path database);
  ~Analytics() override;
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  // The program's analytics, made (and joined to its frame) on first use.
  [[nodiscard]] static Analytics& of(Program& program);

  void record(std::string name);
  [[nodiscard]] std::size_t pending() const noexcept { return pending_.size(); }
  // Events of a run without a data folder, in order (with a database, read_all() reads them).
  [[nodiscard]] const std::vector<AnalyticsEvent>& kept() const noexcept { return kept_; }
  // Writes what is pending now; false if it could not (it stays pending).
  bool write_pending();

  void on_end_frame(World& world) override;

  // Every event in a saved store's database, oldest first; `error` says why when it cannot read.
  [[nodiscard]] static std::vector<AnalyticsEvent> read_all(const std::filesystem::path& database, std::string& error);

 private:
  bool open();
  int set_aside_foreign_table(std::string& why);
  void close();
  void fail(const std::string& why);
  void done_pending();

  Program& program_;
  Log& log_;
  std::filesystem::path database_;
  sqlite3* db_ = nullptr;
  static constexpr std::size_t kBatchRows = 64;
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* insert_batch_ = nullptr;
  sqlite3_stmt* trim_ = nullptr;
  // Pending events share their frame's time: an append is one string move, no copy of the time.
  struct Pending {
    std::string name;
    std::uint32_t stamp;  // into stamps_
  };
  std::vector<Pending> pending_;
  std::vector<std::string> stamps_;
  std::vector<AnalyticsEvent> kept_;
  std::string last_error_;
  bool failure_logged_ = false;
  std::uint64_t next_open_frame_ = 0;
  std::uint64_t stamp_frame_ = 0;
};

}  // namespace eng
