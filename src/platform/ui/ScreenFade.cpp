#include "platform/ui/ScreenFade.h"

#include <algorithm>

#include "platform/core/DataReport.h"
#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

namespace eng {

namespace {

// The fade that clears after its object went off; one per program (one screen).
struct Lingering {
  glm::vec3 colour{0.0f};
  float alpha = 0.0f;   // when it began to clear
  double start = 0.0;   // game time it began to clear
  float seconds = 0.0f;
  [[nodiscard]] float now(double t) const {
    if (alpha <= 0.0f) return 0.0f;
    if (seconds <= 0.0f) return 0.0f;
    // From alpha 0.8 with 0.4 seconds, 0.1 s later: 0.8 * (1 - 0.25) = 0.6.
    return std::max(0.0f, alpha * (1.0f - static_cast<float>(t - start) / seconds));
  }
};

// Not capped at 1: the callers add `from_` and cap the sum.
float ramp(double elapsed, float seconds) { return seconds <= 0.0f ? 1.0f : static_cast<float>(elapsed) / seconds; }

}  // namespace

Image* ScreenFade::image() const { return get_component<Image>(); }

float ScreenFade::alpha() const {
  const double t = world().time().game_time;
  return is_active_and_enabled() ? alpha_while_on(t) : program().state<Lingering>().now(t);
}

float ScreenFade::alpha_while_on(double t) const {
  if (!veiled()) return std::min(1.0f, from_ + ramp(t - start_, fadeIn));
  const float v = std::max(veil, 0.0f);
  if (dip_ >= 0.0) return std::max(v, 1.0f - (1.0f - v) * std::min(1.0f, ramp(t - dip_, fadeOut)));
  return from_ + (v - from_) * std::min(1.0f, ramp(t - start_, fadeIn));
}

glm::vec4 ScreenFade::lingering(Program& program) {
  const Lingering& l = program.state<Lingering>();
  return {l.colour, l.now(program.world().time().game_time)};
}

void ScreenFade::on_enable() {
  Lingering& l = program().state<Lingering>();
  start_ = world().time().game_time;
  from_ = l.now(start_);
  l.alpha = 0.0f;  // this fade takes over from the clearing one
  dip_ = -1.0;
  view_ = Camera::live(program());
  on_update();
}

void ScreenFade::follow_view() {
  const void* live = Camera::live(program());
  if (veiled() && live != view_) dip_ = world().time().game_time;
  view_ = live;
  if (Image* i = image()) i->color.w = alpha();
}

// Both passes look: a cut made by a delayed call falls between them, and the GUI pass comes
// after it, so the frame that first shows the new view is already black.
void ScreenFade::on_update() { follow_view(); }
void ScreenFade::on_gui() { follow_view(); }

void ScreenFade::on_disable() {
  Lingering& l = program().state<Lingering>();
  const Image* i = image();
  l.colour = i != nullptr ? glm::vec3(i->color) : glm::vec3(0.0f);
  l.start = world().time().game_time;
  const bool cut_hidden = dip_ >= 0.0;
  l.alpha = veiled() && !cut_hidden ? 1.0f : alpha_while_on(l.start);
  l.seconds = fadeOut;
}

void ScreenFade::on_check(DataReport& report) const {
  if (image() == nullptr) report.problem("", "needs an Image on its object to show the fade");
  if (fadeIn < 0.0f) report.problem("fadeIn", "is negative");
  if (fadeOut < 0.0f) report.problem("fadeOut", "is negative");
  if (veil < 0.0f || veil > 1.0f) report.problem("veil", "must be 0 to 1");
}

TypeInfo ScreenFade::describe() {
  return TypeBuilder<ScreenFade>("ScreenFade")
      .field("fadeIn", &ScreenFade::fadeIn)
      .field("fadeOut", &ScreenFade::fadeOut)
      .field("veil", &ScreenFade::veil)
      .property("alpha", [](const ScreenFade& f) { return f.alpha(); })
      .build();
}

}  // namespace eng
