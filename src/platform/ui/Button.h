#pragma once
// A pressable widget. A click is a touch that begins on the button and ends on it (the touch may
// wander off and come back); it runs the `whenClicked` bindings in order. A button that is not
// interactable still covers what lies under it but does nothing. The button's picture is the
// Image on its object, tinted by current_color() (the renderer multiplies the two).
//
// While a finger holds it, the button looks pressed: its picture takes pressedColor instead of
// normalColor and it is drawn (with everything on it) pressedScale times its size about its centre;
// where it takes touches does not change. A button that is not interactable takes disabledColor
// and is drawn disabledScale times its size.
//
// Designer keys: interactable (bool, true), normalColor (vec4, white), pressedColor (vec4,
// (0.784, 0.784, 0.784, 1)), disabledColor (vec4, (0.784, 0.784, 0.784, 0.502)), pressedScale
// (float, 1), disabledScale (float, 1), whenClicked (list of bindings, see core/MethodBinding.h).
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/MethodBinding.h"
#include "platform/input/PointerTarget.h"

namespace eng {

class Button : public Behaviour, public PointerTarget {
 public:
  static TypeInfo describe();

  bool interactable = true;
  glm::vec4 normalColor{1.0f};
  glm::vec4 pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
  glm::vec4 disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
  float pressedScale = 1.0f;
  float disabledScale = 1.0f;
  // How much smaller it is drawn now (1: its full size).
  [[nodiscard]] float drawn_scale() const noexcept {
    return !interactable ? disabledScale : pressed_ ? pressedScale : 1.0f;
  }
  std::vector<MethodBinding> whenClicked;

  // What tints its picture now: disabled, pressed or normal.
  [[nodiscard]] glm::vec4 current_color() const noexcept {
    return !interactable ? disabledColor : pressed_ ? pressedColor : normalColor;
  }
  // Interactable, enabled and on an active object.
  [[nodiscard]] bool clickable() const noexcept { return interactable && is_active_and_enabled(); }
  // Runs the click bindings as a player's click does; does nothing and returns false if the button
  // is not clickable. (Whether something covers it is the caller's business: see UiEvents.)
  bool click();
  [[nodiscard]] bool pressed() const noexcept { return pressed_; }
  // Clicks so far (drivers check that a press they fed went through).
  [[nodiscard]] int click_count() const noexcept { return clicks_; }

  [[nodiscard]] bool accepts_pointer() const override { return interactable; }
  void on_pointer_down(const Touch& touch) override;
  void on_pointer_up(const Touch& touch, bool cancelled) override;
  void on_disable() override { pressed_ = false; }

 private:
  bool pressed_ = false;
  int clicks_ = 0;
};

}  // namespace eng
