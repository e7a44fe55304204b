#pragma once
// The local wall clock the game reads. Injectable, so a run can pin it, move it (also backwards, as a
// player changing the device clock would) or drive it frame by frame for deterministic headless runs.
// Main thread only.
#include <chrono>

#include "platform/device/LocalDateTime.h"

namespace eng {

class Clock {
 public:
  enum class Mode {
    System,   // the system's local time, shifted by whatever advance() added
    Running,  // set() pinned a value; it goes on with the program's real (steady) time from there
    Manual,   // moves only by set(), advance() and tick(): nothing happens between frames
  };

  // Follows the system's local time.
  Clock() = default;
  // Manual mode starting at `start`.
  [[nodiscard]] static Clock manual(LocalDateTime start);

  [[nodiscard]] Mode mode() const { return mode_; }
  [[nodiscard]] LocalDateTime now() const;

  // Pins the clock to `value`. A system clock becomes a running one; a manual clock stays manual.
  void set(LocalDateTime value);
  // Shifts the clock by `by` (negative moves it back) in every mode.
  void advance(LocalDateTime::Duration by);
  // Frame real time fed by the engine. Only a manual clock uses it: in the other modes real time
  // already flows by itself. Negative or non-finite values are ignored.
  void tick(double real_seconds);

  // Manual from the current reading on, or (off) running on from the current reading.
  void set_manual(bool on);
  // Back to the system's local time, dropping every set() and advance().
  void follow_system();

  // The system's local time now, to the microsecond.
  [[nodiscard]] static LocalDateTime system_now();

 private:
  Mode mode_ = Mode::System;
  LocalDateTime::Duration offset_{0};         // System: added to the system's time
  LocalDateTime base_;                        // Running and Manual: the pinned value
  std::chrono::steady_clock::time_point anchor_{};  // Running: when base_ was pinned
  double ticked_seconds_ = 0.0;               // Manual: frame time fed since base_ was pinned
};

}  // namespace eng
