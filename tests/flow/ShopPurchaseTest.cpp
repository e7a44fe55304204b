// Extra Time is paid for with saved coins: a process killed after the purchase's frame keeps both
// the lower coin total and the bought seconds; one killed before that frame ended keeps neither.
// Never the coins gone without the seconds, nor the seconds without the coins.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "flow/GameProgram.h"
#include "flow/Shopping.h"
#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/store/Store.h"

namespace {

struct Case {
  bool frame_after_purchase;
  int coins;
  int extra_time;
};

[[noreturn]] void buy_then_wait_to_be_killed(const std::string& dir, bool frame_after, int report_fd) {
  eng::ProgramOptions o = flow_test::game_options();
  o.data_dir = dir;
  flow_test::GameWorld test_world(o);
  eng::Program& p = test_world.program;
  p.store().set_int("Accept", 1);
  p.store().set_int("Coins", 700);
  if (!p.scenes().load_now("MainMenu")) ::_exit(3);
  p.frame(1.0 / 60);  // the coins are saved
  game::Shopping::instance()->BuyExtraTime();
  if (frame_after) p.frame(1.0 / 60);
  const char ok = '1';
  if (::write(report_fd, &ok, 1) != 1) ::_exit(2);
  for (;;) ::pause();  // killed here: nothing is flushed on the way out
}

TEST(ShopPurchase, SurvivesAKillWholeOrNotAtAll) {
  for (const Case& c : {Case{true, 200, 60}, Case{false, 700, 0}}) {
    const std::string dir = (std::filesystem::path(PH_BINARY_DIR) / "test-tmp" /
                             ("shop-kill-" + std::to_string(c.frame_after_purchase ? 1 : 0)))
                                .string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      buy_then_wait_to_be_killed(dir, c.frame_after_purchase, fds[1]);
    }
    ::close(fds[1]);
    char ok = 0;
    ASSERT_EQ(::read(fds[0], &ok, 1), 1);
    ::close(fds[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    eng::ProgramOptions o = flow_test::game_options();
    o.data_dir = dir;
    flow_test::GameWorld test_world(o);
    eng::Program& p = test_world.program;
    EXPECT_EQ(p.store().get_int("Coins"), c.coins) << c.frame_after_purchase;
    EXPECT_EQ(p.store().get_int("ExtraTime"), c.extra_time) << c.frame_after_purchase;
  }
}

}  // namespace
