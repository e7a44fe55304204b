/*
 * Collects the work time of each frame and sums up a run as frame rate, median, 99th percentile
 * and maximum.
 */
#include "platform/desktop/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

void FrameStats::add(double work_seconds, double end_time) {
  if (work_.empty()) {
    first_end_ = end_time;
    first_work_ = work_seconds;
  }
  work_.push_back(work_seconds);
  last_end_ = end_time;
}

void FrameStats::clear() {
  work_.clear();
  first_end_ = last_end_ = first_work_ = 0.0;
}

// Takes the values by copy because nth_element reorders them. The rank is 1-based: 10 values at 50
// give rank 5, index 4; a percentage of 0 is raised to rank 1, the smallest value.
double FrameStats::percentile(std::vector<double> values, double pct) {
  if (values.empty()) return 0.0;
  const double rank = std::ceil(std::clamp(pct, 0.0, 100.0) / 100.0 * static_cast<double>(values.size()));
  const auto k = static_cast<std::size_t>(std::max(rank, 1.0)) - 1;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
  return values[k];
}

FrameSummary FrameStats::summary() const {
  FrameSummary s;
  s.frames = work_.size();
  if (work_.empty()) return s;
  // From the start of the first frame to the end of the last.
  s.seconds = last_end_ - first_end_ + first_work_;
  s.fps = s.seconds > 0.0 ? static_cast<double>(s.frames) / s.seconds : 0.0;
  s.median_ms = percentile(work_, 50.0) * 1000.0;
  s.p99_ms = percentile(work_, 99.0) * 1000.0;
  s.max_ms = *std::max_element(work_.begin(), work_.end()) * 1000.0;
  return s;
}

std::string FrameStats::describe(const FrameSummary& s) {
  char line[200];
  std::snprintf(line, sizeof line, "%zu frames in %.2f s (%.1f fps); frame time median %.2f ms, 99th percentile %.2f ms, max %.2f ms",
                s.frames, s.seconds, s.fps, s.median_ms, s.p99_ms, s.max_ms);
  return line;
}

}  // namespace eng
