/*
 * Picks which camera aims and which one shows, and turns points of the view into world rays.
 * Switching a camera on or off edits a program-wide list, and live() chooses from that list by
 * depth. main() ignores the list and searches the tagged objects instead, so the two can return
 * different cameras.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/DataReport.h"
#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/ui/Screen.h"

namespace eng {

namespace {
// Cameras that are enabled and active, in the order they were switched on.
struct LiveCameras {
  // Not owned: on_disable takes a camera out again.
  std::vector<Camera*> list;
};
}  // namespace

Camera* Camera::main() { return main(eng::program()); }
Camera* Camera::live() { return live(eng::program()); }

// Objects with the tag whose camera is off are passed over, so the result is null only when no
// tagged object has a working one.
Camera* Camera::main(Program& p) {
  for (SceneObject* o : p.world().find_all_with_tag("MainCamera"))
    for (const auto& c : o->components())
      if (auto* cam = dynamic_cast<Camera*>(c.get()); cam != nullptr && cam->is_active_and_enabled()) return cam;
  return nullptr;
}

// The >= lets a later entry win a tie: with depths 0, 1, 1 the third camera is chosen. An empty
// list gives null.
Camera* Camera::live(Program& p) {
  Camera* best = nullptr;
  for (Camera* c : p.state<LiveCameras>().list)
    if (best == nullptr || c->depth >= best->depth) best = c;
  return best;
}

// Removing first keeps the list free of duplicates and puts the camera at the end, where it wins
// ties.
void Camera::on_enable() {
  auto& l = program().state<LiveCameras>().list;
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
  l.push_back(this);
}

void Camera::on_disable() {
  auto& l = program().state<LiveCameras>().list;
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

// A height of zero gives 1 rather than a division by zero.
float Camera::aspect() const {
  const glm::ivec2 s = Screen::size_of(program());
  return s.y > 0 ? static_cast<float>(s.x) / static_cast<float>(s.y) : 1.0f;
}

Ray Camera::ray_through_viewport(glm::vec2 viewport) const {
  // The clamp keeps the half angle below 90 degrees, where the tangent has no finite value.
  const float tan_half = std::tan(glm::radians(std::clamp(viewAngle, 1e-3f, 179.0f)) * 0.5f);
  // At a viewAngle of 60 and an aspect of 2, viewport (1, 0.5) gives about (1.155, 0, 1).
  const glm::vec3 local(( viewport.x * 2.0f - 1.0f) * tan_half * aspect(), (viewport.y * 2.0f - 1.0f) * tan_half, 1.0f);
  const Transform& t = transform();
  const glm::quat rot = t.rotation();
  Ray r;
  r.direction = glm::normalize(rot * local);
  // On the near plane: `local` has z = 1, so scaling it by nearPlane lands there.
  r.origin = t.position() + rot * (local * nearPlane);
  return r;
}

// The tests are negated so that a NaN angle or far plane is reported too.
void Camera::on_check(DataReport& report) const {
  if (!(viewAngle > 0.0f && viewAngle < 180.0f)) report.problem("viewAngle", "is " + float_text(viewAngle) + ", outside 0..180 degrees");
  report.positive("nearPlane", nearPlane);
  if (!(farPlane > nearPlane)) report.problem("farPlane", "is " + float_text(farPlane) + ", not beyond nearPlane " + float_text(nearPlane));
}

TypeInfo Camera::describe() {
  return TypeBuilder<Camera>("Camera")
      .field("viewAngle", &Camera::viewAngle)
      .field("nearPlane", &Camera::nearPlane)
      .field("farPlane", &Camera::farPlane)
      .field("depth", &Camera::depth)
      .build();
}

}  // namespace eng
