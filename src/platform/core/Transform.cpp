/*
 * Derives world poses on demand by walking the parent chain, so a world read costs more the deeper
 * the object sits. World setters convert the value into the parent's space and hand it to the
 * local setters. Those call changed() only when the stored value differs, which counts the write
 * and may report the owner to its World.
 */
#include "platform/core/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace eng {

namespace {
const Transform* parent_of(const Transform& t) {
  SceneObject* p = t.game_object().parent();
  return p != nullptr ? &p->transform() : nullptr;
}
}  // namespace

glm::quat Transform::quat_from_euler(const glm::vec3& d) {
  const glm::vec3 r = glm::radians(d);
  return glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z));
}

glm::vec3 Transform::euler_from_quat(const glm::quat& q) {
  float yaw = 0, pitch = 0, roll = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), yaw, pitch, roll);
  glm::vec3 d = glm::degrees(glm::vec3(pitch, yaw, roll));
  // Report angles in 0..360 so that readings do not jump sign.
  for (int i = 0; i < 3; ++i) {
    // fmod keeps the sign, so -90 stays -90 and then becomes 270. A tiny negative such as -0.00001
    // would end up next to 360, so it is reported as 0.
    d[i] = std::fmod(d[i], 360.0f);
    if (d[i] < 0.0f) d[i] += 360.0f;
    if (d[i] >= 359.9999f) d[i] = 0.0f;
  }
  return d;
}

// A non-zero moved_slot_ means the object is already listed, so many writes between two clears of
// the list give one entry.
void Transform::changed() {
  ++changes_;
  if (moved_slot_ == 0) owner_->world().transform_moved(*owner_);
}

glm::mat4 Transform::local_matrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), local_position_);
  m *= glm::mat4_cast(local_rotation_);
  return glm::scale(m, local_scale_);
}

glm::mat4 Transform::local_to_world() const {
  const Transform* p = parent_of(*this);
  return p != nullptr ? p->local_to_world() * local_matrix() : local_matrix();
}

glm::vec3 Transform::position() const {
  const Transform* p = parent_of(*this);
  if (p == nullptr) return local_position_;
  return glm::vec3(p->local_to_world() * glm::vec4(local_position_, 1.0f));
}

void Transform::set_position(const glm::vec3& world) {
  const Transform* p = parent_of(*this);
  if (p == nullptr) {
    set_local_position(world);
    return;
  }
  // The parent's matrix must be invertible, so no ancestor may have a zero scale component.
  set_local_position(glm::vec3(glm::inverse(p->local_to_world()) * glm::vec4(world, 1.0f)));
}

glm::quat Transform::rotation() const {
  const Transform* p = parent_of(*this);
  return p != nullptr ? p->rotation() * local_rotation_ : local_rotation_;
}

void Transform::set_rotation(const glm::quat& world) {
  const Transform* p = parent_of(*this);
  set_local_rotation(glm::normalize(p != nullptr ? glm::inverse(p->rotation()) * world : world));
}

glm::vec3 Transform::euler_angles() const { return euler_from_quat(rotation()); }
void Transform::set_euler_angles(const glm::vec3& d) { set_rotation(quat_from_euler(d)); }
glm::vec3 Transform::local_euler_angles() const { return euler_from_quat(local_rotation_); }
void Transform::set_local_euler_angles(const glm::vec3& d) { set_local_rotation(quat_from_euler(d)); }

// A plain product per axis. It leaves out the skew that a rotated child gets under a parent with
// unequal scales.
glm::vec3 Transform::lossy_scale() const {
  const Transform* p = parent_of(*this);
  return p != nullptr ? p->lossy_scale() * local_scale_ : local_scale_;
}

void Transform::rotate_local(const glm::vec3& axis, float degrees) {
  set_local_rotation(glm::normalize(local_rotation_ * glm::angleAxis(glm::radians(degrees), glm::normalize(axis))));
}

void Transform::rotate_around(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // The offset from the point is turned, then added back: about the origin and the Y axis, 90
  // degrees take (0, 0, 1) to (1, 0, 0).
  set_position(point + q * (position() - point));
  set_rotation(q * rotation());
}

void Transform::look_at(const glm::vec3& target, const glm::vec3& world_up) {
  const glm::vec3 dir = target - position();
  // A target at the object's own position gives no direction, so the rotation stays.
  if (glm::length(dir) < 1e-6f) return;
  const glm::vec3 f = glm::normalize(dir);
  glm::vec3 r = glm::cross(world_up, f);
  if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);  // looking straight up or down
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  // The columns are the images of +X, +Y and +Z, hence the order right, up, forward.
  set_rotation(glm::quat_cast(glm::mat3(r, u, f)));
}

}  // namespace eng
