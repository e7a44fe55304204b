#pragma once
// A value between rangeLow and rangeHigh, set by dragging along the slider's rectangle from left
// (rangeLow) to right (rangeHigh); a touch that begins on it jumps the value to that point.
//
// Setting the value from code (set_value) clamps it to the range (and rounds it with
// wholeSteps) and, when the value changes, fires whenChanged exactly as a drag does, with the
// new value. Use set_value_without_notify to show a value without running the bindings (loading a
// saved setting into a slider whose change binding saves it). A value read from scene data is
// clamped silently when the slider is created.
//
// Designer keys: rangeLow (float, 0), rangeHigh (float, 1), value (float, 0), wholeSteps (bool,
// false), interactable (bool, true), whenChanged (list of bindings; "$value" receives the value).
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/MethodBinding.h"
#include "platform/input/PointerTarget.h"

namespace eng {


class Slider : public Behaviour, public PointerTarget {
 public:
  static TypeInfo describe();

  float rangeLow = 0.0f;
  float rangeHigh = 1.0f;
  bool wholeSteps = false;
  bool interactable = true;
  std::vector<MethodBinding> whenChanged;

  [[nodiscard]] float value() const noexcept { return value_; }
  void set_value(float v);
  void set_value_without_notify(float v);
  // Where the value lies in the range, 0..1 (0 for an empty range).
  [[nodiscard]] float normalized_value() const noexcept;
  void set_normalized_value(float t);
  // The value a drag to this screen point gives (bottom-left origin), before clamping to the range.
  [[nodiscard]] float value_at(glm::vec2 screen_point) const;

  void on_create() override;
  [[nodiscard]] bool accepts_pointer() const override { return interactable; }
  void on_pointer_down(const Touch& touch) override;
  void on_pointer_drag(const Touch& touch) override;
  void on_check(DataReport& report) const override;

 private:
  [[nodiscard]] float clamped(float v) const noexcept;
  float value_ = 0.0f;
};

}  // namespace eng
