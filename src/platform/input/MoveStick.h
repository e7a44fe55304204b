#pragma once
// On-screen move stick: a touch that begins on it sets ControlState::move from the finger's offset
// from where it went down, `radius` pixels giving full deflection (the vector is clamped to length
// 1, so each axis stays in -1..1; x right, y forward = up the screen). Lifting the finger, or
// switching the stick off, sets move back to 0.
//
// Designer keys: radius (float, pixels, default 100; 0 or less counts as 1).
#include "platform/input/OnScreenControl.h"

namespace eng {

class MoveStick : public OnScreenControl {
 public:
  static TypeInfo describe();

  float radius = 100.0f;

  void on_pointer_down(const Touch& touch) override;
  void on_pointer_drag(const Touch& touch) override;

 protected:
  void on_release() override;
};

}  // namespace eng
