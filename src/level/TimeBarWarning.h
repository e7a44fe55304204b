#pragma once
// How the time bar warns that time is running out, without touching its count or its fill: the fill
// is green, turns amber under `AmberBelow` of the time allowed and red under `RedBelow`; in the last
// `FinalSeconds` the bar beats once a second (it swells and brightens) with a tick of `Tick`.
// It sits on the bar's frame and reads the level's TimeBar (`Clock`).
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace eng {
class AudioSource;
class DataReport;
class Image;
class WidgetRect;
struct TypeInfo;
}  // namespace eng

namespace game {

class TimeBar;

class TimeBarWarning : public eng::Behaviour {
 public:
  [[nodiscard]] static eng::TypeInfo describe();

  eng::Ref<TimeBar> Clock;
  eng::Ref<eng::Image> Fill;
  eng::Ref<eng::AudioSource> Tick;
  glm::vec4 Plenty{0.35f, 0.85f, 0.3f, 1.0f};
  glm::vec4 Amber{1.0f, 0.72f, 0.1f, 1.0f};
  glm::vec4 Red{0.93f, 0.18f, 0.12f, 1.0f};
  float AmberBelow = 0.3f;
  float RedBelow = 0.15f;
  float FinalSeconds = 10.0f;
  // How much bigger the bar is at the top of a beat.
  float BeatGrowth = 0.12f;

  void on_check(eng::DataReport& report) const override;
  void on_start() override;
  void on_update() override;

  // The fill's colour for this share of the time left (1 full, 0 run out).
  [[nodiscard]] glm::vec4 colour_for(float share) const;

 private:
  void set_beat(float strength);
  glm::vec2 base_size_{0.0f};
  int last_ticked_ = -1;  // the whole seconds left at the last tick
};

}  // namespace game
