/*
 * Paces the program with an accumulator of real seconds. Each pass of run checks the stop
 * conditions, adds the time gone by and asks steps_due how many fixed steps to run; with none due
 * it sleeps for the missing part and checks again. Fractions of a step carry over to the next
 * pass.
 */
#include "platform/desktop/DesktopLoop.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/core/Program.h"
#include "platform/desktop/DesktopFrontEnd.h"
#include "platform/device/Device.h"

namespace eng {

int DesktopLoop::steps_due(double& accumulated, double step, int max_catch_up) {
  if (step <= 0.0) return 0;
  max_catch_up = std::max(max_catch_up, 1);
  // The small addition keeps rounding from losing a step: a quotient of 2.9999999999 counts as 3.
  auto n = static_cast<int>(std::floor(accumulated / step + 1e-9));
  if (n > max_catch_up) {
    // With a step of 1/60 s, 1.0 s accumulated and a cap of 5, 60 due steps become 5 and nothing
    // is left over.
    n = max_catch_up;
    accumulated = step * n;  // the rest is dropped, not owed
  }
  accumulated = std::max(0.0, accumulated - step * n);
  return n;
}

LoopResult DesktopLoop::run(Program& program, DesktopFrontEnd& front, const LoopSettings& s) {
  using clock = std::chrono::steady_clock;
  LoopResult r;
  const long long frame_limit = s.seconds ? std::llround(*s.seconds / s.step) : -1;
  auto previous = clock::now();
  double accumulated = s.step;  // the first frame runs at once
  for (;;) {
    if (s.stop != nullptr && *s.stop != 0) {
      r.why = "stopped";
      break;
    }
    if (front.close_requested()) {
      r.why = "the window was closed";
      break;
    }
    if (program.device().quit_requested()) {
      r.why = "the game asked to quit";
      break;
    }
    if ((frame_limit >= 0 && r.frames >= frame_limit) || (s.max_frames && r.frames >= *s.max_frames)) {
      r.why = "time is up";
      break;
    }
    const auto now = clock::now();
    accumulated += std::chrono::duration<double>(now - previous).count();
    previous = now;
    const int n = steps_due(accumulated, s.step, s.max_catch_up);
    if (n == 0) {
      std::this_thread::sleep_for(std::chrono::duration<double>(s.step - accumulated));
      continue;
    }
    for (int i = 0; i < n; ++i) {
      // With n of 3, the first two frames only update and the third draws.
      front.set_render_skipped(i + 1 < n);
      program.frame(s.step);
      ++r.frames;
    }
    front.set_render_skipped(false);
  }
  return r;
}

}  // namespace eng
