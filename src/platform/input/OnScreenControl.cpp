#include "platform/input/OnScreenControl.h"

#include "platform/core/Program.h"
#include "platform/input/ControlState.h"
#include "platform/input/Input.h"

namespace eng {

ControlState& OnScreenControl::controls() const { return program().state<ControlState>(); }

// Joining the frame here means a scene with controls gets touches even before anything is fed.
void OnScreenControl::on_create() { Input::join_frame(*this); }

void OnScreenControl::on_enable() {
  Input::of(program()).control_enabled(true);
  controls().controls_active = true;
}

void OnScreenControl::on_disable() {
  Input& input = Input::of(program());
  input.control_enabled(false);
  controls().controls_active = input.live_controls() > 0;
  if (held_) {
    held_ = false;
    on_release();
  }
}

void OnScreenControl::on_pointer_down(const Touch& touch) {
  held_ = true;
  start_ = touch.position;
}

void OnScreenControl::on_pointer_up(const Touch&, bool) {
  if (!held_) return;
  held_ = false;
  on_release();
}

}  // namespace eng
