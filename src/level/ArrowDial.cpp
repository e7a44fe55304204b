#include "level/ArrowDial.h"

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "level/ArrowController.h"
#include "platform/core/DataReport.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

namespace game {

eng::TypeInfo ArrowDial::describe() {
  return eng::TypeBuilder<ArrowDial>("ArrowDial")
      .field("Arrow", &ArrowDial::Arrow)
      .field("Tilt", &ArrowDial::Tilt)
      .property("bearing", [](const ArrowDial& d) { return d.bearing(); })
      .build();
}

void ArrowDial::on_check(eng::DataReport& report) const {
  report.set("Arrow", Arrow.get() != nullptr, "the dial would not know where the target is");
  if (game_object().parent() == nullptr) report.problem("", "no parent: the dial turns with the camera it sits under");
}

void ArrowDial::show(bool shown) {
  for (eng::SceneObject* c : game_object().children())
    if (c->active_self() != shown) c->set_active(shown);
}

void ArrowDial::on_update() {
  const ArrowController* arrow = Arrow.get();
  const eng::Transform* target = arrow != nullptr ? arrow->GetActiveCheckPoint() : nullptr;
  const eng::SceneObject* eye = game_object().parent();
  if (target == nullptr || eye == nullptr) {
    show(false);
    return;
  }
  show(true);
  const eng::Transform& view = eye->transform();
  // The bearing on the floor plan: looking down at the floor, "up" is the way ahead.
  glm::vec3 ahead = view.forward();
  if (glm::length(glm::vec2(ahead.x, ahead.z)) < 0.1f) ahead = view.up() * (ahead.y < 0.0f ? 1.0f : -1.0f);
  const glm::vec3 to = target->position() - transform().position();
  const glm::vec2 a = glm::normalize(glm::vec2(ahead.x, ahead.z));
  const glm::vec2 t(to.x, to.z);
  if (glm::length(t) > 1e-3f) {
    // x right, z forward: right of ahead is (a.y, -a.x) on the (x, z) plane.
    const float right = t.x * a.y - t.y * a.x;
    const float forward = glm::dot(t, a);
    bearing_ = glm::degrees(std::atan2(right, forward));
  }
  // Local to the camera: face the eye along the line it sees the dial on (off the view's centre, a
  // dial square to the view would show "ahead" slanting toward the centre), lay it back, then turn
  // the arrow in it (+Y toward +X for a target on the right, as the eye sees it).
  const glm::vec3 p = transform().local_position();
  const glm::vec3 z = glm::length(p) > 1e-4f ? glm::normalize(p) : glm::vec3(0, 0, 1);
  const glm::vec3 x = glm::normalize(glm::cross(glm::vec3(0, 1, 0), z));
  const glm::quat facing = glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
  transform().set_local_rotation(facing * glm::angleAxis(glm::radians(Tilt), glm::vec3(1, 0, 0)) *
                                 glm::angleAxis(glm::radians(-bearing_), glm::vec3(0, 0, 1)));
}

}  // namespace game
