#pragma once
// Hands work from other threads (an ad SDK's callbacks) to the main thread. Any thread may post;
// the main thread drains at one fixed point of the frame, so game code still runs one handler at a
// time and takes no locks. A drain runs what was posted before it began: work posted while it runs
// waits for the next drain, so a chain of callbacks cannot hold a frame.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class CallbackQueue {
 public:
  void post(std::function<void()> work);
  // Runs the pending work in post order; returns how many ran. `guard` runs each item (it catches
  // and reports what the item throws); without one, items run bare.
  std::size_t drain(const std::function<void(const std::function<void()>&)>& guard = {});
  [[nodiscard]] std::size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> items_;
  std::vector<std::function<void()>> running_;  // kept to reuse its capacity
};

}  // namespace eng
