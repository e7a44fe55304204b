#pragma once
// Position, rotation and scale of an object, local to its parent. Y is up, +Z is forward, +X is
// right; a positive yaw turns to the right. Euler angles are degrees, applied roll (Z), then pitch
// (X), then yaw (Y).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}

  glm::vec3 local_position{0.0f};
  glm::quat local_rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 local_scale{1.0f};

  [[nodiscard]] glm::vec3 position() const;
  void set_position(const glm::vec3& world);
  [[nodiscard]] glm::quat rotation() const;
  void set_rotation(const glm::quat& world);
  [[nodiscard]] glm::vec3 euler_angles() const;
  void set_euler_angles(const glm::vec3& degrees);
  [[nodiscard]] glm::vec3 local_euler_angles() const;
  void set_local_euler_angles(const glm::vec3& degrees);
  [[nodiscard]] glm::vec3 lossy_scale() const;

  [[nodiscard]] glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  [[nodiscard]] glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  [[nodiscard]] glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  [[nodiscard]] glm::mat4 local_matrix() const;
  [[nodiscard]] glm::mat4 local_to_world() const;

  // Turns about an axis in its own space.
  void rotate_local(const glm::vec3& axis, float degrees);
  // Moves and turns about a world axis through a world point.
  void rotate_around(const glm::vec3& point, const glm::vec3& axis, float degrees);
  // Turns so that forward points at the target.
  void look_at(const glm::vec3& target, const glm::vec3& world_up = {0, 1, 0});

  [[nodiscard]] SceneObject& game_object() const noexcept { return *owner_; }

  static glm::quat quat_from_euler(const glm::vec3& degrees);
  static glm::vec3 euler_from_quat(const glm::quat& q);

 private:
  SceneObject* owner_;
};

}  // namespace eng
