#pragma once
// Whether the game's window (or app, on a phone) has the player's attention. The front-end writes
// it; pausing is the game's decision: read `AppFocus::of(program()).focused` or compare
// `changes` with a count seen earlier. Headless runs stay focused.
#include <cstdint>

#include "platform/core/Program.h"

namespace eng {

struct AppFocus {
  bool focused = true;
  std::uint64_t changes = 0;  // focus lost or regained, counted
  std::uint64_t losses = 0;

  [[nodiscard]] static AppFocus& of(Program& program) { return program.state<AppFocus>(); }

  void set(bool now_focused) {
    if (now_focused == focused) return;
    focused = now_focused;
    ++changes;
    if (!now_focused) ++losses;
  }
};

}  // namespace eng
