#include "app/HeadlessFrontEnd.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/device/Clock.h"
#include "platform/device/Device.h"

namespace app {

void HeadlessFrontEnd::configure(eng::ProgramOptions& options) {
  options.headless = true;
  options.deterministic_loading = true;
}

std::string HeadlessFrontEnd::attach(eng::Program& program) {
  program.device().clock().set_manual(true);
  return {};
}

RunEnd HeadlessFrontEnd::run(eng::Program& program, std::optional<double> seconds, const volatile std::sig_atomic_t* stop) {
  const long long limit = seconds ? std::llround(*seconds / kFrameSeconds) : -1;
  const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(kFrameSeconds));
  auto next = std::chrono::steady_clock::now();
  RunEnd end{0, "time is up"};
  for (;;) {
    if (limit >= 0 && end.frames >= limit) break;
    if (program.device().quit_requested()) {
      end.why = "the game asked to quit";
      break;
    }
    if (stop != nullptr && *stop != 0) {
      end.why = "stopped";
      break;
    }
    // Wait for a frame's slot only when another frame follows, so a short run ends at once.
    if (paced_ && end.frames > 0) {
      next += step;
      const auto now = std::chrono::steady_clock::now();
      // A slow frame is not caught up with a burst of frames: fixed steps, real-time pace.
      if (next < now - 4 * step) next = now;
      std::this_thread::sleep_until(next);
    }
    program.device().clock().tick(kFrameSeconds);
    program.frame(kFrameSeconds);
    ++end.frames;
  }
  return end;
}

}  // namespace app
