#include "platform/input/MoveStick.h"

#include <glm/geometric.hpp>

#include "platform/core/TypeBuilder.h"
#include "platform/input/ControlState.h"
#include "platform/ui/WidgetRect.h"

namespace eng {

void MoveStick::on_pointer_down(const Touch& touch) {
  OnScreenControl::on_pointer_down(touch);
  controls().move = glm::vec2(0.0f);
  place_knob(glm::vec2(0.0f));
}

void MoveStick::on_pointer_drag(const Touch& touch) {
  if (!held_) return;
  const float r = radius > 0.0f ? radius : 1.0f;
  glm::vec2 m = (touch.position - start_) / r;
  const float len = glm::length(m);
  if (len > 1.0f) m /= len;
  controls().move = m;
  place_knob(m * r);
}

void MoveStick::on_release() {
  controls().move = glm::vec2(0.0f);
  place_knob(glm::vec2(0.0f));
}

// The knob's offset is in its canvas's units; the finger's in screen pixels. Its place at rest is
// taken the first time it moves (it is back there whenever no finger holds the stick).
void MoveStick::place_knob(glm::vec2 pixels) {
  WidgetRect* k = knob.get();
  if (k == nullptr) return;
  if (!rest_known_) {
    knob_rest_ = k->anchorOffset;
    rest_known_ = true;
  }
  const float scale = ui_scale_of(k->game_object());
  k->anchorOffset = knob_rest_ + (scale > 0.0f ? pixels / scale : pixels);
}

TypeInfo MoveStick::describe() {
  return TypeBuilder<MoveStick>("MoveStick")
      .field("radius", &MoveStick::radius)
      .field("knob", &MoveStick::knob)
      .build();
}

}  // namespace eng
