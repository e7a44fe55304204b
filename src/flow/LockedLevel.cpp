/*
 * Answers a refused tap with a sound and a sideways shake that dies away. Refuse starts a
 * countdown in left_, on_update turns the time left into an offset from rest_x_, and settle puts
 * the button back when time runs out or the component is disabled. A positive left_ is what marks
 * a running shake.
 */
#include "flow/LockedLevel.h"

#include <cmath>
#include <numbers>

#include "platform/audio/AudioSource.h"
#include "platform/core/DataReport.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/ui/WidgetRect.h"

namespace game {

namespace {
constexpr float kShakesPerSecond = 9.0f;
}

void LockedLevel::Refuse() {
  if (auto* source = get_component<eng::AudioSource>()) {
    source->play();
  } else if (!sound_reported_) {
    program().log().error("LockedLevel on \"" + game_object().path() + "\": no AudioSource on its object; the lock is silent");
    sound_reported_ = true;
  }
  eng::WidgetRect& rect = *Shaken;
  // A tap during a shake starts it again from where the button rests, not from where it swung to.
  if (!shaking()) rest_x_ = rect.anchorOffset.x;
  // A ShakeSeconds of zero or less leaves shaking() false, so on_update returns before dividing by
  // it.
  left_ = ShakeSeconds;
}

// Real time, so the shake ends at the same pace whatever the time scale.
void LockedLevel::on_update() {
  if (!shaking()) return;
  left_ -= world().time().real_delta;
  if (left_ <= 0.0f) {
    settle();
    return;
  }
  const float t = ShakeSeconds - left_;
  const float fade = left_ / ShakeSeconds;
  // With the defaults, 0.1 s in: fade is 0.3 / 0.4 = 0.75, the sine of 0.9 turns is about -0.59,
  // and the offset is about -6.2.
  Shaken->anchorOffset.x = rest_x_ + ShakeDistance * fade * std::sin(2.0f * std::numbers::pi_v<float> * kShakesPerSecond * t);
}

// Without this, a shake cut short would leave the button off its resting place.
void LockedLevel::on_disable() {
  if (shaking()) settle();
}

void LockedLevel::settle() {
  left_ = 0.0f;
  if (eng::WidgetRect* rect = Shaken.get()) rect->anchorOffset.x = rest_x_;
}

void LockedLevel::on_check(eng::DataReport& report) const {
  report.set("Shaken", Shaken.get() != nullptr, "a tap on the lock would not show");
  report.positive("ShakeSeconds", ShakeSeconds);
}

eng::TypeInfo LockedLevel::describe() {
  return eng::TypeBuilder<LockedLevel>("LockedLevel")
      .field("Shaken", &LockedLevel::Shaken)
      .field("ShakeSeconds", &LockedLevel::ShakeSeconds)
      .field("ShakeDistance", &LockedLevel::ShakeDistance)
      .property("shaking", [](const LockedLevel& l) { return l.shaking(); })
      .method("Refuse", &LockedLevel::Refuse)
      .build();
}

}  // namespace game
