#pragma once
// A wheel turning 5 degrees a frame about its own x axis: per frame, not per second, so it spins
// faster at higher frame rates and keeps turning while the game is paused.
#include "platform/core/Behaviour.h"

namespace eng {
struct TypeInfo;
}

namespace game {

class tyrerotate : public eng::Behaviour {
 public:
  static constexpr float kDegreesPerFrame = 5.0f;

  void on_update() override;

  static eng::TypeInfo describe();
};

}  // namespace game
