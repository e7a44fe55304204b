#pragma once
// The device log: information, warning and error lines, to the console, a file and a capture for tests.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  double real_seconds = 0.0;  // since the program started
  LogLevel level = LogLevel::Info;
  std::string text;
};

class Log {
 public:
  // A longer line is cut there and says how much was left out: a whole bad value never floods it.
  static constexpr std::size_t kMaxLineBytes = 4096;

  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void info(std::string_view text) { write(LogLevel::Info, text); }
  // Something designers should fix that changes nothing at run time (a short table, a zero time).
  void warning(std::string_view text) { write(LogLevel::Warning, text); }
  void error(std::string_view text) { write(LogLevel::Error, text); }
  void write(LogLevel level, std::string_view text);

  // Sinks. The console is on by default; a capture keeps every entry for expectations.
  void set_console(bool on) { console_ = on; }
  void set_console_stream(std::FILE* stream) { console_stream_ = stream; }
  bool open_file(const std::string& path);  // appends; false (and an error on stderr) if it can't
  void set_capture(bool on) { capture_ = on; }
  [[nodiscard]] const std::vector<LogEntry>& captured() const { return entries_; }
  void clear_capture() { entries_.clear(); }

  // Lines captured so far that contain `needle`.
  [[nodiscard]] std::size_t count_containing(std::string_view needle) const;
  [[nodiscard]] std::size_t error_count() const { return errors_; }
  [[nodiscard]] std::size_t warning_count() const { return warnings_; }

  [[nodiscard]] static std::string format(const LogEntry& e);

 private:
  std::chrono::steady_clock::time_point start_;
  bool console_ = true;
  bool capture_ = true;
  std::FILE* console_stream_ = stdout;
  std::FILE* file_ = nullptr;
  std::vector<LogEntry> entries_;
  std::size_t errors_ = 0;
  std::size_t warnings_ = 0;
};

}  // namespace eng
