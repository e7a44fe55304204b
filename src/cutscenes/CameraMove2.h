#pragma once
// A showroom orbit camera: one finger dragging sideways turns it about `vehicleRoot` (up to
// 2 px x cameraRotateSpeed degrees a frame) and zooms in towards 50 degrees; with no finger (or
// several) it drifts at cameraRotateSpeed x 0.02 degrees a frame and zooms back out to 60. The turn
// is per frame, not per second, as the designers tuned it.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace eng {
class SceneObject;
struct TypeInfo;
}  // namespace eng

namespace game {

class CameraMove2 : public eng::Behaviour {
 public:
  float cameraRotateSpeed = 5.0f;
  eng::Ref<eng::SceneObject> vehicleRoot;
  float x = 0.0f;

  void on_update() override;

  // a + (b - a) t, t clamped to 0..1.
  [[nodiscard]] static float lerp(float a, float b, float t);

  static eng::TypeInfo describe();
};

}  // namespace game
