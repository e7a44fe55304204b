/*
 * Turns a finger's offset from start_, which the base class records on the press, into
 * ControlState::move.
 */
#include "platform/input/MoveStick.h"

#include <glm/geometric.hpp>

#include "platform/core/TypeBuilder.h"
#include "platform/input/ControlState.h"

namespace eng {

void MoveStick::on_pointer_down(const Touch& touch) {
  OnScreenControl::on_pointer_down(touch);
  controls().move = glm::vec2(0.0f);
}

void MoveStick::on_pointer_drag(const Touch& touch) {
  if (!held_) return;
  const float r = radius > 0.0f ? radius : 1.0f;
  glm::vec2 m = (touch.position - start_) / r;
  const float len = glm::length(m);
  // With radius 100, an offset of (300, 400) has length 5 and becomes (0.6, 0.8); (50, 0) stays at
  // 0.5.
  if (len > 1.0f) m /= len;
  controls().move = m;
}

void MoveStick::on_release() { controls().move = glm::vec2(0.0f); }

TypeInfo MoveStick::describe() {
  return TypeBuilder<MoveStick>("MoveStick").field("radius", &MoveStick::radius).build();
}

}  // namespace eng
