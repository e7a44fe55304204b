#pragma once
// The scene's daylight: a sun shining along its object's forward (+Z), and the sky's even light
// from above. Without one the window uses a sun high from the front-left and the same ambient.
// The first enabled one on an active object lights the scene.
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfo.h"

namespace eng {

class Program;

class SunLight : public Behaviour {
 public:
  glm::vec4 color{1.0f};     // RGB of the sunlight; alpha unused
  float intensity = 0.56f;   // the sun's share on a face turned to it
  float ambient = 0.34f;     // light every face gets
  float skyAmbient = 0.14f;  // more of it the more a face looks up

  static TypeInfo describe();
  [[nodiscard]] static SunLight* current(Program& program);
  // Unit vector from the lit point towards the sun.
  [[nodiscard]] glm::vec3 towards_sun() const;

  void on_enable() override;
  void on_disable() override;
};

}  // namespace eng
