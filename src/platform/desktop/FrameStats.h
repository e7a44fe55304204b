#pragma once
// Frame times of a desktop run, for the log line at its end and for benchmarks.
#include <cstddef>
#include <string>
#include <vector>

namespace eng {

struct FrameSummary {
  std::size_t frames = 0;
  double seconds = 0.0;      // wall time from the first frame to the last
  double fps = 0.0;          // frames / seconds
  double median_ms = 0.0;    // of the frames' own work (input to swap)
  double p99_ms = 0.0;
  double max_ms = 0.0;
};

class FrameStats {
 public:
  // One frame's work in seconds, ending at `end_time` (seconds on any steady clock).
  void add(double work_seconds, double end_time);
  void clear();
  [[nodiscard]] FrameSummary summary() const;
  [[nodiscard]] std::size_t size() const noexcept { return work_.size(); }
  [[nodiscard]] static std::string describe(const FrameSummary& s);

  // Nearest-rank percentile (0..100) of `values`; 0 when empty.
  [[nodiscard]] static double percentile(std::vector<double> values, double pct);

 private:
  std::vector<double> work_;
  double first_end_ = 0.0;
  double first_work_ = 0.0;
  double last_end_ = 0.0;
};

}  // namespace eng
