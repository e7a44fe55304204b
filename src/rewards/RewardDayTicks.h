#pragma once
// The calendar's ticks: day i shows its tick while it has been claimed in the current round of the
// calendar (i below the next day to claim). Follows the calendar on its own object every frame, so
// a claim ticks its day at once and a new round (after the last day) clears them all.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Table.h"

namespace eng {
class SceneObject;
}

namespace game {

class RewardDayTicks : public eng::Behaviour {
 public:
  static eng::TypeInfo describe();

  eng::Table<eng::Ref<eng::SceneObject>> Ticks;  // entry i: the tick over day button i

  void on_start() override { on_update(); }
  void on_update() override;
};

}  // namespace game
