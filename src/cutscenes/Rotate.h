#pragma once
// Orbits its object about a fixed centre (the target's position when it first starts), always
// facing it: 70 x speedMod degrees per second of game time (63 with the default).
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace eng {
class SceneObject;
struct TypeInfo;
}  // namespace eng

namespace game {

class Rotate : public eng::Behaviour {
 public:
  static constexpr float kDegreesPerSecond = 70.0f;

  eng::Ref<eng::SceneObject> target;
  float speedMod = 0.9f;
  glm::vec3 point{0.0f};

  void on_start() override;
  void on_update() override;

  static eng::TypeInfo describe();
};

}  // namespace game
