#pragma once
// What the on-screen controls (move stick, look pad) hand to the first-person character each frame.
// Kept as program-wide state (`program().state<ControlState>()`) so that input and physics meet
// without knowing each other.
#include <glm/glm.hpp>

namespace eng {

struct ControlState {
  glm::vec2 move{0.0f};  // stick position, each axis -1..1 (x right, y forward)
  glm::vec2 look{0.0f};  // look-pad movement this frame, in screen pixels (x right, y up)
  bool controls_active = false;  // an active, enabled set of on-screen controls exists this frame
};

}  // namespace eng
