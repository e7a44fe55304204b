/*
 * Reads data files from a folder on disk and reports the outcome as a FileRead. A read passes the
 * path rule, then a stat for kind and size, then opens the file and checks the descriptor again
 * before copying it in 64 KiB blocks. Calls share only the root path, which they do not change.
 */
#include "platform/files/FolderFiles.h"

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

FileRead refused(std::string why) {
  FileRead r;
  r.status = FileStatus::Unreadable;
  r.reason = std::move(why);
  return r;
}

}  // namespace

FileRead FolderFiles::read(std::string_view path, std::size_t max_bytes, const char* kind) const {
  if (!is_plain_path(path)) return refused("not a plain data path (relative, no \"..\")");
  const std::filesystem::path file = root_ / std::string(path);
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    // ENOTDIR means a parent in the path is itself a file, as when "a" is a file and "a/b" is
    // asked for. Both cases return a default FileRead, whose status is NotFound.
    if (errno == ENOENT || errno == ENOTDIR) return {};
    return refused(std::string("could not be read: ") + std::strerror(errno));
  }
  if (!S_ISREG(st.st_mode)) return refused(std::string(kind_of(st.st_mode)) + ", not a file; not read");
  if (static_cast<std::size_t>(st.st_size) > max_bytes) return too_large(static_cast<std::size_t>(st.st_size), max_bytes, kind);
  // O_CLOEXEC keeps the descriptor out of programs started meanwhile, and O_NOCTTY keeps a
  // terminal from becoming the controlling one.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return refused(std::string("could not be read: ") + std::strerror(errno));
  // Checked again on what was opened: the name may have been swapped since.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) > max_bytes) {
    ::close(fd);
    if (!S_ISREG(st.st_mode)) return refused(std::string(kind_of(st.st_mode)) + ", not a file; not read");
    return too_large(static_cast<std::size_t>(st.st_size), max_bytes, kind);
  }
  FileRead r;
  r.bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // A signal arrived before any bytes did; nothing is lost, so the read is repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // close may overwrite errno, so the read's own error is kept for the message.
      const int e = errno;
      ::close(fd);
      return refused(std::string("could not be read: ") + std::strerror(e));
    }
    if (n == 0) break;
    r.bytes.append(buf, static_cast<std::size_t>(n));
    if (r.bytes.size() > max_bytes) {  // it grew while being read
      ::close(fd);
      return too_large(r.bytes.size(), max_bytes, kind);
    }
  }
  ::close(fd);
  r.status = FileStatus::Ok;
  return r;
}

bool FolderFiles::exists(std::string_view path) const {
  if (!is_plain_path(path)) return false;
  struct stat st {};
  return ::stat((root_ / std::string(path)).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FolderFiles::describe() const { return "folder " + root_.string(); }

}  // namespace eng
