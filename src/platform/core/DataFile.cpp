/*
 * Loads a whole regular file into a string, within a byte limit. The path is checked by name
 * first, then again on the open descriptor, and the limit is applied once more while reading,
 * since the size can change between these steps. A file of exactly the limit is accepted. Every
 * result but Ok leaves the text empty.
 */
#include "platform/core/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

namespace {

const char* kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

// With kind "a scene", a size of 17000000 and a limit of 16777216 this gives "larger than a scene
// may be (17000000 bytes, at most 16777216); not read".
std::string too_large(std::size_t size, std::size_t max_bytes, const char* kind) {
  return "larger than " + std::string(kind) + " may be (" + std::to_string(size) + " bytes, at most " +
         std::to_string(max_bytes) + "); not read";
}

}  // namespace

DataFileRead read_data_file(const std::filesystem::path& path, std::size_t max_bytes, const char* kind,
                            std::string& text, std::string& why) {
  text.clear();
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    // ENOTDIR means that a parent in the path is not a directory, so there is no such file either.
    // `why` is left untouched here.
    if (errno == ENOENT || errno == ENOTDIR) return DataFileRead::Missing;
    why = std::string("could not be read: ") + std::strerror(errno);
    return DataFileRead::Refused;
  }
  if (!S_ISREG(st.st_mode)) {
    why = std::string(kind_of(st.st_mode)) + ", not a file; not read";
    return DataFileRead::Refused;
  }
  if (static_cast<std::size_t>(st.st_size) > max_bytes) {
    why = too_large(static_cast<std::size_t>(st.st_size), max_bytes, kind);
    return DataFileRead::Refused;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    why = std::string("could not be read: ") + std::strerror(errno);
    return DataFileRead::Refused;
  }
  // Checked again on what was opened: the name may have been swapped since.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) > max_bytes) {
    why = !S_ISREG(st.st_mode) ? std::string(kind_of(st.st_mode)) + ", not a file; not read"
                               : too_large(static_cast<std::size_t>(st.st_size), max_bytes, kind);
    ::close(fd);
    return DataFileRead::Refused;
  }
  text.reserve(static_cast<std::size_t>(st.st_size));
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // A signal came before any data was read; nothing is lost, so the read is repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::string("could not be read: ") + std::strerror(errno);
      ::close(fd);
      text.clear();
      return DataFileRead::Refused;
    }
    if (n == 0) break;
    // The limit is tested after each append, so the text can pass it by at most one buffer, 65536
    // bytes, before the file is refused.
    text.append(buf, static_cast<std::size_t>(n));
    if (text.size() > max_bytes) {  // it grew while being read
      why = too_large(text.size(), max_bytes, kind);
      ::close(fd);
      text.clear();
      return DataFileRead::Refused;
    }
  }
  ::close(fd);
  return DataFileRead::Ok;
}

}  // namespace eng
