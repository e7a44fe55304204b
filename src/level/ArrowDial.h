#pragma once
// The guide arrow as a player reads it: a flat arrow on a dial that faces the eye, laid back by
// `Tilt` degrees, turning in its own plane to the target's bearing (straight ahead points up and
// into the view, behind points down and out of it, left and right point sideways). An arrow that
// turned in three dimensions would point along the line of sight when the target is straight ahead
// or behind, and show only its end. Sits beside the arrow under the camera, and draws as its
// children (modelled pointing along local +Y, flat in local XY); they hide while the arrow has no
// target.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace eng {
class DataReport;
struct TypeInfo;
}  // namespace eng

namespace game {

class ArrowController;

class ArrowDial : public eng::Behaviour {
 public:
  [[nodiscard]] static eng::TypeInfo describe();

  eng::Ref<ArrowController> Arrow;
  float Tilt = 50.0f;  // degrees the dial lies back from the screen's plane

  void on_check(eng::DataReport& report) const override;
  void on_update() override;

  // The target's bearing from where the camera looks, in degrees about the vertical (0 ahead,
  // 90 right, 180 behind); the last one while the target stands straight above or below.
  [[nodiscard]] float bearing() const noexcept { return bearing_; }

 private:
  void show(bool shown);

  float bearing_ = 0.0f;
};

}  // namespace game
