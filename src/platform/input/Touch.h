#pragma once
// One finger on the screen, as the frame sees it. Positions are screen pixels with the origin at the
// bottom-left corner and y up (the widgets' convention, see ui/WidgetRect.h).
#include <glm/glm.hpp>

namespace eng {

enum class TouchPhase {
  Began,       // put down this frame
  Moved,       // moved since the last frame
  Stationary,  // down, did not move since the last frame
  Ended,       // lifted this frame; gone next frame
  Cancelled,   // taken away by the system this frame; gone next frame
};

[[nodiscard]] const char* touch_phase_name(TouchPhase p) noexcept;

struct Touch {
  int id = 0;                      // stable while the finger is down; may be reused afterwards
  glm::vec2 position{0.0f};        // where it is now
  glm::vec2 delta{0.0f};           // movement since the last frame (0 in the frame it began)
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace eng
