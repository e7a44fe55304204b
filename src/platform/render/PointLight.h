#pragma once
// A lamp: light from its object's position, fading to nothing at `range`. No shadows, so it also
// reaches through walls: keep the range about a room's size. The window lights each frame with the
// kMaxLit lamps nearest the view (two: the room the player is in and the next).
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfo.h"

namespace eng {

class Program;

class PointLight : public Behaviour {
 public:
  static constexpr int kMaxLit = 2;

  glm::vec4 color{1.0f, 0.95f, 0.85f, 1.0f};  // RGB; alpha unused
  float intensity = 0.6f;                     // on a face turned to it, close by
  float range = 5.0f;                         // metres

  static TypeInfo describe();
  // Every enabled lamp on an active object, in the order they came on.
  [[nodiscard]] static const std::vector<PointLight*>& all(Program& program);

  void on_enable() override;
  void on_disable() override;
};

}  // namespace eng
