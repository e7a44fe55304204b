#pragma once
// What an object looks like: one of the built-in meshes, in one colour. Headless runs keep the data;
// the desktop renderer draws it. An overlay mesh is drawn after the whole world, in front of it
// whatever lies nearer the eye (overlay meshes still hide each other): for what the view carries
// with it, which a wall at arm's length would otherwise swallow.
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

namespace eng {

class MeshVisual : public Behaviour {
 public:
  static TypeInfo describe();

  std::string mesh = "box";  // "box", "sphere", "cylinder", "capsule", "plane"
  glm::vec4 color{1.0f};     // RGBA, 0..1
  bool overlay = false;

  [[nodiscard]] static bool known_mesh(const std::string& name);

  // An unknown mesh name is reported once and drawn as a box.
  void on_create() override;
};

}  // namespace eng
