#pragma once
// The guide arrow's distance, written beside the arrow ("12 m"): this Text's widget follows the
// arrow's place on the screen (through the view's camera) at `Offset` canvas units from it, and reads
// the distance the arrow keeps. With nothing to point at (no "Dir" mark) the label is empty, and
// its backing (an Image on the same object, so it reads on a light wall as on a dark one) is off.
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace eng {
class Camera;
class DataReport;
struct TypeInfo;
}  // namespace eng

namespace game {

class ArrowController;

class ArrowDistanceLabel : public eng::Behaviour {
 public:
  [[nodiscard]] static eng::TypeInfo describe();

  eng::Ref<ArrowController> Arrow;
  glm::vec2 Offset{70.0f, 0.0f};

  void on_check(eng::DataReport& report) const override;
  void on_update() override;

  // Where a world point shows in the camera's view (0..1 each way, y up); false when behind it.
  [[nodiscard]] static bool viewport_point(const eng::Camera& camera, const glm::vec3& world, glm::vec2& out);
};

}  // namespace game
