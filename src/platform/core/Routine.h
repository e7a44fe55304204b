#pragma once
// Resumable routines as C++20 coroutines:
//
//   eng::Routine Splash::splash_wait() {
//     co_await eng::wait_seconds(2.0f);   // game time: stands still at time scale 0
//     loading = true;
//   }
//   ... start_routine(splash_wait());
//
// A routine runs at once up to its first wait, belongs to the behaviour that started it, and stops
// when that behaviour's object becomes inactive or is destroyed. A wait always lasts at least until
// the next frame. A missing reference inside a routine ends that routine (one error line).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace eng {

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double due = 0.0;               // on the game or real clock
    std::uint64_t wait_frame = 0;   // frame the wait began in
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  [[nodiscard]] Handle release() noexcept { return std::exchange(h_, {}); }

 private:
  Handle h_{};
};

namespace detail {
double routine_clock(WaitKind kind) noexcept;  // the current program's game or real time
std::uint64_t routine_frame() noexcept;

struct WaitAwaiter {
  WaitKind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = kind;
    p.due = kind == WaitKind::NextFrame ? 0.0 : routine_clock(kind) + seconds;
    p.wait_frame = routine_frame();
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game time (scaled; stands still while the time scale is 0).
[[nodiscard]] inline detail::WaitAwaiter wait_seconds(double s) { return {WaitKind::GameSeconds, s}; }
// Waits this many seconds of real time (runs on during pause).
[[nodiscard]] inline detail::WaitAwaiter wait_real_seconds(double s) { return {WaitKind::RealSeconds, s}; }
// Waits for the next frame.
[[nodiscard]] inline detail::WaitAwaiter next_frame() { return {WaitKind::NextFrame, 0.0}; }

}  // namespace eng
