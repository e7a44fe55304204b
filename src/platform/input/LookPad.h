#pragma once
// On-screen look pad: while a touch that began on it moves, its movement of the frame (pixels,
// x right, y up) times `sensitivity` is added to ControlState::look, which the input pass clears
// at the start of every frame. Several pads add up.
//
// Designer keys: sensitivity (float, default 1).
#include "platform/input/OnScreenControl.h"

namespace eng {

class LookPad : public OnScreenControl {
 public:
  static TypeInfo describe();

  float sensitivity = 1.0f;

  void on_pointer_drag(const Touch& touch) override;
  void on_pointer_up(const Touch& touch, bool cancelled) override;
};

}  // namespace eng
