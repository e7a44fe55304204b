/*
 * Gives the game's local time from one of three sources: the system clock plus an offset, a set
 * time that runs on with the steady clock, or a set time moved only by tick and advance. set,
 * set_manual and follow_system switch between them, and now reads the one in force.
 */
#include "platform/device/Clock.h"

#include <cmath>
#include <ctime>

namespace eng {

Clock Clock::manual(LocalDateTime start) {
  Clock c;
  c.mode_ = Mode::Manual;
  c.base_ = start;
  return c;
}

LocalDateTime Clock::now() const {
  switch (mode_) {
    case Mode::System: return system_now() + offset_;
    case Mode::Running: return base_ + (std::chrono::steady_clock::now() - anchor_);
    case Mode::Manual:
      // Summed as seconds and rounded once, so 1/60 s frames do not drift by rounding each one.
      return base_ + std::chrono::duration<double>(ticked_seconds_);
  }
  return base_;
}

void Clock::set(LocalDateTime value) {
  base_ = value;
  ticked_seconds_ = 0.0;
  // Base and anchor are renewed together, or time elapsed before the call would be added to the
  // new value.
  anchor_ = std::chrono::steady_clock::now();
  offset_ = LocalDateTime::Duration{0};
  if (mode_ == Mode::System) mode_ = Mode::Running;
}

void Clock::advance(LocalDateTime::Duration by) {
  if (mode_ == Mode::System)
    offset_ += by;
  else
    base_ += by;
}

void Clock::tick(double real_seconds) {
  if (mode_ != Mode::Manual || !std::isfinite(real_seconds) || real_seconds < 0.0) return;
  ticked_seconds_ += real_seconds;
}

void Clock::set_manual(bool on) {
  // Read before the mode changes, since now depends on it; the clock then carries on from the same
  // moment. Switching off leads to Running, not back to System.
  const LocalDateTime current = now();
  mode_ = on ? Mode::Manual : Mode::Running;
  set(current);
}

void Clock::follow_system() {
  mode_ = Mode::System;
  offset_ = LocalDateTime::Duration{0};
  ticked_seconds_ = 0.0;
}

LocalDateTime Clock::system_now() {
  using namespace std::chrono;
  const auto t = system_clock::now();
  // floor, not a cast, keeps the microseconds from going negative before 1970.
  const auto whole = floor<seconds>(t);
  const auto us = duration_cast<microseconds>(t - whole);
  const std::time_t tt = system_clock::to_time_t(whole);
  std::tm tm{};
  if (localtime_r(&tt, &tm) != nullptr) {
    if (auto v = LocalDateTime::from_fields(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                                            tm.tm_sec == 60 ? 59 : tm.tm_sec, static_cast<int>(us.count())))
      return *v;
  }
  // No local time zone data for this moment: universal time is the best wall clock left.
  return LocalDateTime::from_since_epoch(duration_cast<microseconds>(t.time_since_epoch()));
}

}  // namespace eng
