/*
 * Colours the bar's fill by the share of time left and, in the last seconds, makes the bar swell,
 * brighten and tick once a second. Each frame it reads the count and the limit from the TimeBar
 * and changes neither. on_start must run first, because it stores the resting size that each beat
 * is scaled from. The strength of a beat comes from the time left alone, so it follows the clock,
 * and only the tick sound needs memory of the last second heard.
 */
#include "level/TimeBarWarning.h"

#include <cmath>

#include "cutscenes/CutSceneHandler.h"
#include "level/Level_Manager.h"
#include "level/TimeBar.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DataReport.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/WidgetRect.h"

namespace game {

eng::TypeInfo TimeBarWarning::describe() {
  return eng::TypeBuilder<TimeBarWarning>("TimeBarWarning")
      .field("Clock", &TimeBarWarning::Clock)
      .field("Fill", &TimeBarWarning::Fill)
      .field("Tick", &TimeBarWarning::Tick)
      .field("Plenty", &TimeBarWarning::Plenty)
      .field("Amber", &TimeBarWarning::Amber)
      .field("Red", &TimeBarWarning::Red)
      .field("AmberBelow", &TimeBarWarning::AmberBelow)
      .field("RedBelow", &TimeBarWarning::RedBelow)
      .field("FinalSeconds", &TimeBarWarning::FinalSeconds)
      .field("BeatGrowth", &TimeBarWarning::BeatGrowth)
      .build();
}

void TimeBarWarning::on_check(eng::DataReport& report) const {
  report.set("Clock", Clock.get() != nullptr, "the bar would not warn");
  report.set("Fill", Fill.get() != nullptr, "the bar's colour would not change");
  report.set("Tick", Tick.get() != nullptr, "the last seconds would pass without a tick");
  // Written as a negated "less than" so that equal values, and a NaN in either field, are reported
  // too.
  if (!(RedBelow < AmberBelow)) report.problem("RedBelow", "should be below AmberBelow");
}

void TimeBarWarning::on_start() {
  if (const auto* rect = get_component<eng::WidgetRect>()) base_size_ = rect->sizeOffset;
}

glm::vec4 TimeBarWarning::colour_for(float share) const {
  // Red is tested first because a share under RedBelow is normally under AmberBelow as well. Both
  // limits are strict: with the defaults 0.1 is red, 0.15 is amber and 0.3 is still Plenty.
  if (share < RedBelow) return Red;
  if (share < AmberBelow) return Amber;
  return Plenty;
}

void TimeBarWarning::set_beat(float strength) {
  // A zero base size means on_start found no rect or an unsized one, and then nothing is scaled.
  // Scaling from the stored size, not the current one, keeps beats from adding up; strength 0
  // restores it exactly.
  if (auto* rect = get_component<eng::WidgetRect>(); rect != nullptr && base_size_ != glm::vec2(0.0f))
    rect->sizeOffset = base_size_ * (1.0f + BeatGrowth * strength);
}

void TimeBarWarning::on_update() {
  const TimeBar* clock = Clock.get();
  eng::Image* fill = Fill.get();
  // has_limit also guards the division below, since it is true only for a maxTime above zero.
  if (clock == nullptr || fill == nullptr || !clock->has_limit()) return;
  const float left = clock->timeToCompleteLevel;
  const float share = left / clock->maxTime;
  glm::vec4 colour = colour_for(share);
  const bool counting = CutSceneHandler::CheckCutScene() && Level_Manager::current_level_can_fail() && left > 0.0f;
  if (!counting || left > FinalSeconds) {
    // Resets the size each frame outside the countdown, so a beat cut off halfway does not leave
    // the bar swollen.
    set_beat(0.0f);
    fill->color = colour;
    return;
  }
  // A beat on each whole second: strongest as the second turns, fading over it.
  const float into_second = std::ceil(left) - left;  // 0 as a second turns, toward 1 before the next
  // With 9 seconds left this is 1; with 8.9 left, 0.1 into the second, it is about 0.55; with 8.5
  // left it is about 0.05.
  const float strength = std::exp(-6.0f * into_second);
  set_beat(strength);
  fill->color = glm::mix(colour, glm::vec4(1.0f), 0.45f * strength);
  const int whole = static_cast<int>(std::ceil(left));
  // Many frames share one rounded-up second, so the tick plays only when that number changes. The
  // initial -1 cannot equal a second counted here, so the first one ticks too.
  if (whole != last_ticked_) {
    last_ticked_ = whole;
    if (eng::AudioSource* tick = Tick.get()) tick->play();
  }
}

}  // namespace game
