/*
 * Turns its own transform about vehicleRoot's vertical axis by x degrees each update, and eases
 * the main camera's view angle. The touch count picks the target for both. Because x is kept
 * between frames and only eased, the orbit gains and loses speed gradually.
 */
#include "cutscenes/CameraMove2.h"

#include <algorithm>

#include "platform/core/MissingReference.h"
#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace game {

// The clamp stops a long frame from overshooting: t = 1.5 lands exactly on b.
float CameraMove2::lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

void CameraMove2::on_update() {
  const float dt = world().time().delta;
  const eng::Input& input = eng::Input::of(program());
  auto main_camera = [&]() -> eng::Camera& {
    eng::Camera* c = eng::Camera::main(program());
    if (c == nullptr) throw eng::MissingReference("no main camera (an active camera tagged \"MainCamera\")");
    return *c;
  };
  if (input.touch_count() == 1) {
    const eng::Touch& t = input.touch(0);
    // A single finger held still changes neither x nor the zoom, so the orbit carries on at its
    // last speed.
    if (t.phase == eng::TouchPhase::Moved) {
      // With speed 5 and a 10 px drag the target is 2 x 5 = 10; at dt 0.02 x goes 6% of the way,
      // from 0 to 0.6.
      x = lerp(x, std::clamp(t.delta.x, -2.0f, 2.0f) * cameraRotateSpeed, dt * 3.0f);
      eng::Camera& cam = main_camera();
      cam.viewAngle = lerp(std::clamp(cam.viewAngle, 50.0f, 60.0f), 50.0f, dt);
    }
  } else {
    x = lerp(x, cameraRotateSpeed * 0.02f, dt * 3.0f);
    eng::Camera& cam = main_camera();
    cam.viewAngle = lerp(cam.viewAngle, 60.0f, dt);
  }
  transform().rotate_around(vehicleRoot->transform().position(), {0.0f, 1.0f, 0.0f}, x);
}

eng::TypeInfo CameraMove2::describe() {
  return eng::TypeBuilder<CameraMove2>("CameraMove2")
      .field("cameraRotateSpeed", &CameraMove2::cameraRotateSpeed)
      .field("vehicleRoot", &CameraMove2::vehicleRoot)
      .field("x", &CameraMove2::x)
      .build();
}

}  // namespace game
