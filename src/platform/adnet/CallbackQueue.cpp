/*
 * Passes work between threads with two vectors: post() appends to one under the mutex, and drain()
 * swaps it out and runs it.
 */
#include "platform/adnet/CallbackQueue.h"

#include <utility>

namespace eng {

void CallbackQueue::post(std::function<void()> work) {
  const std::lock_guard lock(mutex_);
  items_.push_back(std::move(work));
}

std::size_t CallbackQueue::drain(const std::function<void(const std::function<void()>&)>& guard) {
  {
    const std::lock_guard lock(mutex_);
    if (items_.empty()) return 0;
    running_.swap(items_);
  }
  const std::size_t n = running_.size();
  // The mutex is free here, so work that itself calls post() does not deadlock.
  for (const auto& work : running_) {
    if (guard)
      guard(work);
    else
      work();
  }
  running_.clear();
  return n;
}

std::size_t CallbackQueue::pending() const {
  const std::lock_guard lock(mutex_);
  return items_.size();
}

}  // namespace eng
