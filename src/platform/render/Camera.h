#pragma once
// A view into the world. The view looks along the object's forward (+Z) with its up (+Y).
//  - Camera::main(): the first active, enabled camera on an object tagged "MainCamera" (in the
//    order the objects were made): what the game aims with.
//  - Camera::live(): the active, enabled camera of highest depth (the one switched on last wins a
//    tie): what the screen shows. Switching one camera off and another on cuts the view.
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

namespace eng {

class Program;

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  [[nodiscard]] glm::vec3 at(float distance) const { return origin + direction * distance; }
};

class Camera : public Behaviour {
 public:
  static TypeInfo describe();

  float viewAngle = 60.0f;  // vertical, degrees
  float nearPlane = 0.3f;
  float farPlane = 1000.0f;
  float depth = 0.0f;

  [[nodiscard]] static Camera* main();
  [[nodiscard]] static Camera* main(Program& program);
  [[nodiscard]] static Camera* live();
  [[nodiscard]] static Camera* live(Program& program);

  // The ray through a point of the view (0..1 each way, (0.5, 0.5) the centre, y up), starting on
  // the near plane. The aspect ratio is the screen's.
  [[nodiscard]] Ray ray_through_viewport(glm::vec2 viewport) const;
  [[nodiscard]] float aspect() const;

  void on_enable() override;
  void on_disable() override;
  void on_check(DataReport& report) const override;
};

// Shorthand: the camera the screen shows now.
[[nodiscard]] inline Camera* live_camera() { return Camera::live(); }

}  // namespace eng
