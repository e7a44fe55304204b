#include "platform/input/LookPad.h"

#include "platform/core/TypeBuilder.h"
#include "platform/input/ControlState.h"

namespace eng {

void LookPad::on_pointer_drag(const Touch& touch) {
  if (held_) controls().look += touch.delta * sensitivity;
}

void LookPad::on_pointer_up(const Touch& touch, bool cancelled) {
  // A finger that moves and lifts within one frame still turns the view by that last bit.
  if (held_ && !cancelled) controls().look += touch.delta * sensitivity;
  OnScreenControl::on_pointer_up(touch, cancelled);
}

TypeInfo LookPad::describe() {
  return TypeBuilder<LookPad>("LookPad").field("sensitivity", &LookPad::sensitivity).build();
}

}  // namespace eng
