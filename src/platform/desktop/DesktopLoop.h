#pragma once
// The desktop game loop: the game advances in fixed steps of 1/60 s on the real clock; a slow
// frame is caught up with extra steps (drawn once, at the last), at most `max_catch_up` of them,
// and time beyond that is dropped so one long stall (a breakpoint, a dragged window) does not make
// the game race. With vsync the swap paces the loop; without, it sleeps until the next step.
#include <csignal>
#include <optional>
#include <string>

namespace eng {

class DesktopFrontEnd;
class Program;

struct LoopSettings {
  double step = 1.0 / 60.0;
  int max_catch_up = 5;
  std::optional<double> seconds;        // stop after this much game-step time
  std::optional<long long> max_frames;  // stop after this many frames (benchmarks)
  const volatile std::sig_atomic_t* stop = nullptr;  // non-zero: stop (Ctrl-C)
};

struct LoopResult {
  long long frames = 0;
  std::string why;  // "the game asked to quit", "the window was closed", ...
};

class DesktopLoop {
 public:
  [[nodiscard]] static LoopResult run(Program& program, DesktopFrontEnd& front, const LoopSettings& settings);
  // How many steps are due for `accumulated` seconds, with the cap; the accumulator keeps the rest
  // (and drops what the cap refused).
  [[nodiscard]] static int steps_due(double& accumulated, double step, int max_catch_up);
};

}  // namespace eng
