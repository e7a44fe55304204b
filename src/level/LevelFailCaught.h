#pragma once
// The caught sequence (the controller's `TeacherFail`, switched on when the teacher reaches the
// player): it stands where the player stands, facing his way, and fails the level 6 s of game time
// later.
//
// With no active "Player" to stand at it logs one line and still fails the level on time: the
// controls are already off after a catch, so waiting for ever would leave the player stuck.
#include "platform/core/Behaviour.h"

namespace eng {
struct TypeInfo;
}

namespace game {

class LevelFailCaught : public eng::Behaviour {
 public:
  static constexpr float kFailSeconds = 6.0f;

  void on_start() override;
  void OnFail();

  static eng::TypeInfo describe();
};

}  // namespace game
