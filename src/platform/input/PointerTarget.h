#pragma once
// A behaviour that takes presses from the widgets' pointer events: buttons, sliders and the
// on-screen controls. The widget under a touch that begins gets the touch for as long as it lasts
// (see ui/UiEvents.h for which one that is). Derive from Behaviour and from this.
#include "platform/input/Touch.h"

namespace eng {

class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  // False: the target still covers what lies under it but does nothing (a non-interactable button).
  [[nodiscard]] virtual bool accepts_pointer() const { return true; }
  virtual void on_pointer_down(const Touch& /*touch*/) {}
  // Each frame in which the captured touch moved.
  virtual void on_pointer_drag(const Touch& /*touch*/) {}
  // The touch ended (or was cancelled, or the target lost it by being switched off: then the
  // target's own disable handler resets it and this is not called).
  virtual void on_pointer_up(const Touch& /*touch*/, bool /*cancelled*/) {}
};

}  // namespace eng
