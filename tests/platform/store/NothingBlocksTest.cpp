// Files the program opens at start that a hostile data folder could make pipes of: each open must
// come back at once with a clear refusal, never wait for a writer or reader that never comes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "StoreTestSupport.h"

namespace eng::test {
namespace {

// Runs `body` in a child process; false if it had not ended after `seconds` (it is killed then).
bool ends_within(const std::function<int()>& body, double seconds, int& status) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return false;
}

class NothingBlocks : public StoreTest {};

TEST_F(NothingBlocks, APipeWhereAFileShouldBeIsRefusedAtOnce) {
  struct Case {
    const char* name;
    std::function<int(NothingBlocks&)> run;  // exit code 0: refused as it should be
  };
  const Case cases[] = {
      {"a log file that is a pipe",
       [](NothingBlocks& t) {
         const auto fifo = t.root / "run.log";
         ::mkfifo(fifo.c_str(), 0600);
         Log l;
         l.set_console(false);
         return l.open_file(fifo.string()) ? 1 : 0;
       }},
      {"a store journal that is a pipe",
       [](NothingBlocks& t) {
         std::filesystem::create_directories(t.dir);
         ::mkfifo((t.dir / "prefs.sqlite-journal").c_str(), 0600);
         auto s = t.open();
         s->set_int("Coins", 5);
         const bool saved = s->try_flush();
         return saved && !files_containing(t.dir, "prefs.sqlite.refused-").empty() ? 0 : 1;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int status = 0;
    if (!ends_within([&] { return c.run(*this); }, 10.0, status)) {
      ADD_FAILURE() << "it blocked";
      continue;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
}

}  // namespace
}  // namespace eng::test
