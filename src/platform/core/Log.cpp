/*
 * Stamps each message with the seconds since the log was made, counts errors and warnings, and
 * sends the line to the console, a file and an in-memory list, each of which can be off. Opening
 * the file is kept apart from writing: its own failures go to stderr, and logging then goes on
 * without a file.
 */
#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

Log::Log() : start_(std::chrono::steady_clock::now()) {}

Log::~Log() {
  if (file_ != nullptr) std::fclose(file_);
}

bool Log::open_file(const std::string& path) {
  // The old file is closed first, so a failed open leaves no file at all rather than the previous
  // one.
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  // Only a regular file, and opened non-blocking: a pipe with no reader must not hang the start.
  struct stat st {};
  // A failing stat is let through, because the file may not exist yet and O_CREAT below makes it.
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    std::fprintf(stderr, "log: %s is not a regular file; not logging to it\n", path.c_str());
    return false;
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd < 0) {
    std::fprintf(stderr, "log: cannot open %s for appending: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    std::fprintf(stderr, "log: %s is not a regular file; not logging to it\n", path.c_str());
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // On success the stream owns the descriptor and fclose closes it too; on failure it is still
  // ours to close.
  file_ = ::fdopen(fd, "a");
  if (file_ == nullptr) {
    std::fprintf(stderr, "log: cannot open %s for appending: %s\n", path.c_str(), std::strerror(errno));
    ::close(fd);
    return false;
  }
  return true;
}

std::string Log::format(const LogEntry& e) {
  char stamp[32];
  // A warning at 12.3456 seconds starts with "[12.346] W ".
  std::snprintf(stamp, sizeof stamp, "[%.3f] %c ", e.real_seconds, e.level == LogLevel::Error     ? 'E'
                                                                    : e.level == LogLevel::Warning ? 'W'
                                                                                                   : 'I');
  return std::string(stamp) + e.text;
}

void Log::write(LogLevel level, std::string_view text) {
  LogEntry e;
  e.real_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  e.level = level;
  if (text.size() > kMaxLineBytes) {
    // Cut on a character boundary, so a cut line is still valid UTF-8 where the text was.
    std::size_t keep = kMaxLineBytes;
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xc0) == 0x80) --keep;
    // If a three-byte character starts one byte before the limit, keep steps back by one and the
    // whole character goes; its bytes are counted among those reported as cut.
    e.text.assign(text.substr(0, keep));
    e.text += "... (" + std::to_string(text.size() - keep) + " more bytes)";
  } else {
    e.text.assign(text);
  }
  // Counted even when console, file and capture are all off.
  if (level == LogLevel::Error) ++errors_;
  if (level == LogLevel::Warning) ++warnings_;
  if (console_ || file_ != nullptr) {
    const std::string line = format(e);
    if (console_) {
      std::fputs(line.c_str(), console_stream_);
      std::fputc('\n', console_stream_);
      std::fflush(console_stream_);
    }
    if (file_ != nullptr) {
      std::fputs(line.c_str(), file_);
      std::fputc('\n', file_);
      std::fflush(file_);
    }
  }
  // Moved last, since the formatting above still needs the entry.
  if (capture_) entries_.push_back(std::move(e));
}

// Counts entries, not occurrences, and sees only captured ones, with long texts already cut.
std::size_t Log::count_containing(std::string_view needle) const {
  std::size_t n = 0;
  for (const auto& e : entries_)
    if (e.text.find(needle) != std::string::npos) ++n;
  return n;
}

}  // namespace eng
