#pragma once
// On-screen move stick: a touch that begins on it sets ControlState::move from the finger's offset
// from where it went down, `radius` pixels giving full deflection (the vector is clamped to length
// 1, so each axis stays in -1..1; x right, y forward = up the screen). Lifting the finger, or
// switching the stick off, sets move back to 0. A `knob` widget follows the finger as far as full
// deflection and goes back to where it rests when the finger lets go, so the player sees where
// the stick is held.
//
// Designer keys: radius (float, pixels, default 100; 0 or less counts as 1), knob (the object of a
// WidgetRect, optional).
#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/input/OnScreenControl.h"

namespace eng {

class WidgetRect;

class MoveStick : public OnScreenControl {
 public:
  static TypeInfo describe();

  float radius = 100.0f;
  Ref<WidgetRect> knob;

  void on_pointer_down(const Touch& touch) override;
  void on_pointer_drag(const Touch& touch) override;

 protected:
  void on_release() override;

 private:
  void place_knob(glm::vec2 pixels);
  glm::vec2 knob_rest_{0.0f};
  bool rest_known_ = false;
};

}  // namespace eng
