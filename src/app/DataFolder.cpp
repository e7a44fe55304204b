/*
 * Gets the saved data's folder ready in a fixed order: refuse what is not a folder, empty it if a
 * fresh one is wanted, create it if missing, then write the marker. The marker written by one run
 * is what lets a later fresh run empty the folder.
 */
#include "app/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace app {

namespace fs = std::filesystem;

// Only the exact value "1" counts; unset, "0" or "true" all mean no.
bool DataFolder::fresh_asked() {
  const char* v = std::getenv("PH_FRESH_DATA_DIR");
  return v != nullptr && std::string_view(v) == "1";
}

bool DataFolder::prepare(const std::string& folder, bool fresh, std::FILE* err) {
  const fs::path dir(folder);
  const fs::path marker = dir / kMarker;
  std::error_code ec;
  // Looks at the path without following a link, so a dangling link counts as existing and is
  // refused below as not a folder. A link to a real folder passes.
  const auto status = fs::symlink_status(dir, ec);
  const bool exists = fs::exists(status);
  if (exists && !fs::is_directory(fs::status(dir, ec))) {
    std::fprintf(err, "prankhouse: data folder %s is not a folder\n", dir.c_str());
    return false;
  }
  if (exists && fresh) {
    // Only a folder we made may be emptied: a mistyped --data-dir must not cost anyone their files.
    const bool ours = fs::is_regular_file(fs::symlink_status(marker, ec));  // a link proves nothing
    std::vector<fs::path> entries;
    // Entries are listed before any is removed, so the folder does not change under the iterator.
    // increment(ec) reports errors where ++ would throw.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
    if (ec) {
      std::fprintf(err, "prankhouse: cannot read data folder %s: %s\n", dir.c_str(), ec.message().c_str());
      return false;
    }
    // An empty folder needs no marker, as there is nothing to lose.
    if (!entries.empty() && !ours) {
      std::fprintf(err,
                   "prankhouse: PH_FRESH_DATA_DIR=1 but %s holds files and no %s marker, so it may not be ours; "
                   "not emptying it (pick another --data-dir)\n",
                   dir.c_str(), kMarker);
      return false;
    }
    for (const auto& e : entries) {
      fs::remove_all(e, ec);  // does not follow links
      if (ec) {
        std::fprintf(err, "prankhouse: cannot empty data folder %s (%s): %s\n", dir.c_str(), e.c_str(),
                     ec.message().c_str());
        return false;
      }
    }
  }
  if (!exists) {
    fs::create_directories(dir, ec);
    if (ec) {
      std::fprintf(err, "prankhouse: cannot create data folder %s: %s\n", dir.c_str(), ec.message().c_str());
      return false;
    }
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);  // saved data is private
  }
  // Never through a link: a planted one would have us create its target outside the folder.
  const int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  // O_EXCL makes this succeed only if the marker was not there, including just after a fresh run
  // removed it.
  if (fd >= 0) {
    constexpr std::string_view kText = "prankhouse saved data\n";
    const bool written = ::write(fd, kText.data(), kText.size()) == static_cast<ssize_t>(kText.size());
    ::close(fd);
    if (!written) std::fprintf(err, "prankhouse: cannot write to data folder %s\n", dir.c_str());
    return written;
  }
  // EEXIST is the normal case for a folder used before.
  if (errno != EEXIST) {
    std::fprintf(err, "prankhouse: cannot write to data folder %s: %s\n", dir.c_str(), std::strerror(errno));
    return false;
  }
  struct stat st {};
  if (::lstat(marker.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    std::fprintf(err, "prankhouse: %s is not a file of ours (a link or another kind); left it as it is\n",
                 marker.c_str());
  return true;
}

}  // namespace app
