#include <gtest/gtest.h>

#include <chrono>

#include "platform/device/Clock.h"

using eng::Clock;
using eng::LocalDateTime;
using namespace std::chrono_literals;

namespace {
const LocalDateTime kStart = *LocalDateTime::from_fields(2026, 12, 23, 14, 0, 0);
}

TEST(Clock, ManualMovesOnlyWhenTold) {
  Clock c = Clock::manual(kStart);
  EXPECT_EQ(c.mode(), Clock::Mode::Manual);
  EXPECT_EQ(c.now(), kStart);
  for (int i = 0; i < 60 * 60; ++i) c.tick(1.0 / 60.0);  // one minute of frames, without drift
  EXPECT_EQ(c.now(), kStart + 1min);
  c.tick(-5.0);
  EXPECT_EQ(c.now(), kStart + 1min);

  c.advance(-std::chrono::days{1} - 3h);  // the player sets the device clock back
  EXPECT_EQ(c.now(), kStart + 1min - std::chrono::days{1} - 3h);

  c.set(kStart);
  EXPECT_EQ(c.mode(), Clock::Mode::Manual);
  EXPECT_EQ(c.now(), kStart);
}

TEST(Clock, SetOnSystemClockKeepsRunningWithRealTime) {
  Clock c;
  EXPECT_EQ(c.mode(), Clock::Mode::System);
  c.set(kStart);
  EXPECT_EQ(c.mode(), Clock::Mode::Running);
  c.tick(3600.0);  // real time already flows: frame time is not added twice
  const auto elapsed = c.now() - kStart;
  EXPECT_GE(elapsed, 0s);
  EXPECT_LT(elapsed, 10s);
  c.advance(2h);
  EXPECT_GE(c.now() - kStart, 2h);

  c.set_manual(true);
  const LocalDateTime frozen = c.now();
  EXPECT_EQ(c.now(), frozen);
}

TEST(Clock, SystemModeFollowsTheSystemWithAnOffset) {
  Clock c;
  c.advance(-std::chrono::days{2});
  // Bracketed by two readings of the system clock: on a slow machine (an emulator) they differ.
  const auto before = Clock::system_now();
  const auto shifted = c.now();
  const auto after = Clock::system_now();
  EXPECT_LE(before - shifted, std::chrono::days{2});
  EXPECT_GE(after - shifted, std::chrono::days{2});
  EXPECT_LT(after - shifted, std::chrono::days{2} + 10s);
  c.follow_system();
  EXPECT_LT(Clock::system_now() - c.now(), 10s);
}
