#include "platform/physics/FirstPersonController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/input/ControlState.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

namespace {
// Local euler angles come back in 0..360; pitch is easier to clamp as -180..180.
float signed_degrees(float d) { return d > 180.0f ? d - 360.0f : d; }
}  // namespace

void FirstPersonController::on_update() {
  const ControlState& cs = program().state<ControlState>();
  drive(cs.move, cs.look, world().time().delta);
}

void FirstPersonController::drive(const glm::vec2& move, const glm::vec2& look, float dt) {
  Transform& t = transform();
  if (look.x != 0.0f) t.rotate_around(t.position(), glm::vec3(0, 1, 0), look.x * lookSensitivity);
  if (look.y != 0.0f) {
    if (SceneObject* pivot = cameraPivot.get()) {
      Transform& pt = pivot->transform();
      glm::vec3 e = pt.local_euler_angles();
      // Positive pitch looks down; the look pad's y is up.
      const float pitch = std::clamp(signed_degrees(e.x) - look.y * lookSensitivity, -maxPitch, maxPitch);
      pt.set_local_euler_angles(glm::vec3(pitch, signed_degrees(e.y), signed_degrees(e.z)));
    }
  }
  if (dt <= 0.0f) return;

  glm::vec3 fwd = t.forward();
  fwd.y = 0.0f;
  glm::vec3 right = t.right();
  right.y = 0.0f;
  if (glm::length(fwd) > 1e-6f) fwd = glm::normalize(fwd);
  if (glm::length(right) > 1e-6f) right = glm::normalize(right);
  glm::vec2 stick = move;
  if (glm::length(stick) > 1.0f) stick = glm::normalize(stick);
  glm::vec3 delta = (right * stick.x + fwd * stick.y) * speed * dt;
  if (gravityOn) {
    vertical_speed_ -= gravity * dt;
    delta.y += vertical_speed_ * dt;
  } else {
    vertical_speed_ = 0.0f;
  }
  if (delta == glm::vec3(0.0f)) return;

  // The capsule in world terms: centre offset by the scaled `center`, sizes by scale.
  const WorldShape ws = world_shape();
  const float full_height = 2.0f * (ws.half_segment + ws.radius);
  const SlideResult r = PhysicsWorld::of(program()).slide_capsule(game_object(), ws.center, ws.radius, full_height, delta);
  t.set_position(t.position() + (r.center - ws.center));
  grounded_ = r.grounded;
  if (grounded_ && vertical_speed_ < 0.0f) vertical_speed_ = 0.0f;
}

TypeInfo FirstPersonController::describe() {
  return TypeBuilder<FirstPersonController>("FirstPersonController")
      .field("center", &FirstPersonController::center)
      .field("radius", &FirstPersonController::radius)
      .field("height", &FirstPersonController::height)
      .field("triggerVolume", &FirstPersonController::triggerVolume)
      .field("speed", &FirstPersonController::speed)
      .field("lookSensitivity", &FirstPersonController::lookSensitivity)
      .field("maxPitch", &FirstPersonController::maxPitch)
      .field("gravityOn", &FirstPersonController::gravityOn)
      .field("gravity", &FirstPersonController::gravity)
      .field("cameraPivot", &FirstPersonController::cameraPivot)
      .build();
}

}  // namespace eng
