/*
 * Holds the rules that file sources share: which paths may be looked up at all, and how a failed
 * read is worded for the log. Paths are judged by their text alone, without touching the disk.
 */
#include "platform/files/FileSource.h"

namespace eng {

bool FileSource::is_plain_path(std::string_view path) noexcept {
  if (path.empty() || path.size() > 400) return false;
  std::size_t start = 0;
  // The <= gives a trailing slash its own empty last part: for "a/" the second pass starts at 2,
  // equal to the size, finds nothing there and refuses the path. A leading or doubled slash fails
  // the same way.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part) {
      const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '-' || c == '.' || c == ' ';
      if (!ok) return false;
    }
    start = end + 1;
  }
  return true;
}

std::string FileSource::describe_failure(const FileRead& r) {
  switch (r.status) {
    case FileStatus::Ok: return "read";
    case FileStatus::NotFound: return "file not found";
    case FileStatus::TooLarge: return r.reason.empty() ? std::string("larger than a data file may be") : r.reason;
    case FileStatus::Unreadable: return r.reason.empty() ? std::string("cannot be read") : r.reason;
  }
  return "cannot be read";
}

FileRead FileSource::too_large(std::size_t size, std::size_t max_bytes, const char* kind) {
  FileRead r;
  r.status = FileStatus::TooLarge;
  r.reason = "larger than " + std::string(kind) + " may be (" + std::to_string(size) + " bytes, at most " +
             std::to_string(max_bytes) + "); not read";
  return r;
}

}  // namespace eng
