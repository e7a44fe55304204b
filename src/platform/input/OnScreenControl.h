#pragma once
// The base of the on-screen touch controls (MoveStick, LookPad). A control is a screen region: the
// rectangle of the WidgetRect on its object, inside a Canvas like any widget, so buttons drawn
// over it take their own touches first (see ui/UiEvents.h). A touch that begins on the control
// drives it until it ends; the control writes `program().state<ControlState>()` in the input pass,
// before the per-frame handlers read it. Switching the object off releases the touch and zeroes
// what the control wrote.
#include "platform/core/Behaviour.h"
#include "platform/input/PointerTarget.h"

namespace eng {

struct ControlState;

class OnScreenControl : public Behaviour, public PointerTarget {
 public:
  void on_create() override;
  void on_enable() override;
  void on_disable() override;

  [[nodiscard]] bool held() const noexcept { return held_; }

 protected:
  [[nodiscard]] ControlState& controls() const;
  // Called when the control lets go of its touch (lifted, or the control switched off).
  virtual void on_release() {}

  void on_pointer_down(const Touch& touch) override;
  void on_pointer_up(const Touch& touch, bool cancelled) override;

  bool held_ = false;
  glm::vec2 start_{0.0f};
};

}  // namespace eng
