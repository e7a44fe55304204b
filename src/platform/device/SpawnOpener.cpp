#include "platform/device/SpawnOpener.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Log.h"

extern char** environ;

namespace eng {

namespace {

// Whether `program` can be run: as given when it holds a '/', else from some PATH entry.
bool findable(const std::string& program) {
  if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  std::string_view dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const std::size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    std::string candidate(dir.empty() ? std::string_view(".") : dir);  // an empty entry means here
    candidate += '/';
    candidate += program;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) return false;
    dirs.remove_prefix(colon + 1);
  }
}

}  // namespace

SpawnOpener::SpawnOpener(Log& log, std::string program) : log_(log), program_(std::move(program)) {}

SpawnOpener::~SpawnOpener() {
  // Handlers still running are left to finish on their own; waiting here could hang the exit.
  reap();
}

void SpawnOpener::reap() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) != 0;  // done, or not ours any more
  });
}

bool SpawnOpener::open(const std::string& address) {
  reap();
  // A leading '-' would be read as an option by the handler.
  if (address.empty() || address.front() == '-') {
    log_.error("Cannot open address: it is empty or starts with '-'");
    return false;
  }
  if (!findable(program_)) {
    log_.error("Cannot open address: " + program_ + " was not found");
    return false;
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The handler must not read the game's terminal.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

  std::string arg0 = program_;
  std::string arg1 = address;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, program_.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    log_.error("Cannot open address: starting " + program_ + " failed: " + std::strerror(rc));
    return false;
  }
  children_.push_back(pid);
  return true;
}

}  // namespace eng
