/*
 * Touches and code change the value through set_value, which clamps, compares and stores it and
 * then runs the bindings. A touch becomes a value by its horizontal place in the slider's
 * rectangle. Creation and set_value_without_notify share the clamping but run no bindings.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/DataReport.h"
#include "platform/core/MethodBinding.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/ui/WidgetRect.h"

namespace eng {

float Slider::clamped(float v) const noexcept {
  // The ends may be given in reverse; std::clamp needs the lower one first.
  const float lo = std::min(rangeLow, rangeHigh);
  const float hi = std::max(rangeLow, rangeHigh);
  v = std::clamp(v, lo, hi);
  // Rounding can step out of the range: in 0.5..2.5, 2.5 rounds to 3 and is brought back to 2.
  if (wholeSteps) v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
  return v;
}

void Slider::set_value_without_notify(float v) {
  if (std::isnan(v)) return;
  value_ = clamped(v);
}

void Slider::set_value(float v) {
  // NaN would pass through the clamp and differ from any stored value, so it would be kept and
  // announced.
  if (std::isnan(v)) return;
  const float next = clamped(v);
  if (next == value_) return;
  // Stored before the bindings run, so a binding that sets the same value again returns at the
  // comparison above instead of looping.
  value_ = next;
  // As with buttons: the bindings of the moment, even if one of them changes the list.
  const std::vector<MethodBinding> bindings = whenChanged;
  World& w = world();
  for (const MethodBinding& b : bindings) (void)b.invoke_with(w, Arg{value_});
}

float Slider::normalized_value() const noexcept {
  if (rangeHigh == rangeLow) return 0.0f;
  return std::clamp((value_ - rangeLow) / (rangeHigh - rangeLow), 0.0f, 1.0f);
}

void Slider::set_normalized_value(float t) { set_value(rangeLow + (rangeHigh - rangeLow) * std::clamp(t, 0.0f, 1.0f)); }

float Slider::value_at(glm::vec2 p) const {
  const auto* rt = get_component<WidgetRect>();
  if (rt == nullptr) return value_;
  const Rect r = rt->screen_rect();
  // With x 100 and width 200, a touch at 150 gives t = 0.25, which is 2.5 in a range of 0..10.
  const float t = r.width > 0.0f ? std::clamp((p.x - r.x) / r.width, 0.0f, 1.0f) : 0.0f;
  return rangeLow + (rangeHigh - rangeLow) * t;
}

void Slider::on_create() { set_value_without_notify(value_); }

void Slider::on_pointer_down(const Touch& touch) { set_value(value_at(touch.position)); }
void Slider::on_pointer_drag(const Touch& touch) { set_value(value_at(touch.position)); }

void Slider::on_check(DataReport& report) const {
  // Written as a negation so that a NaN end is reported too.
  if (!(rangeLow < rangeHigh)) {
    report.problem("rangeHigh", "is " + float_text(rangeHigh) + ", not above rangeLow " + float_text(rangeLow) +
                                    "; the slider cannot move");
  } else if (!(value_ >= rangeLow && value_ <= rangeHigh)) {
    report.problem("value", "is " + float_text(value_) + ", outside " + float_text(rangeLow) + ".." +
                                float_text(rangeHigh) + "; it shows clamped");
  }
}

TypeInfo Slider::describe() {
  return TypeBuilder<Slider>("Slider")
      .field("rangeLow", &Slider::rangeLow)
      .field("rangeHigh", &Slider::rangeHigh)
      .field("value", &Slider::value_)
      .field("wholeSteps", &Slider::wholeSteps)
      .field("interactable", &Slider::interactable)
      .field("whenChanged", &Slider::whenChanged)
      .build();
}

}  // namespace eng
