#pragma once
// A steady spin about the vertical axis, 100 degrees per second of game time (a ceiling fan),
// pitch and roll held at their starting values.
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

namespace eng {
struct TypeInfo;
}

namespace game {

class Rotate1 : public eng::Behaviour {
 public:
  static constexpr float kDegreesPerSecond = 100.0f;

  glm::vec3 angle{0.0f};

  void on_start() override;
  void on_update() override;

  static eng::TypeInfo describe();
};

}  // namespace game
