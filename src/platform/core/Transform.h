#pragma once
// Position, rotation and scale of an object, local to its parent. Y is up, +Z is forward, +X is
// right; a positive yaw turns to the right. Euler angles are degrees, applied roll (Z), then pitch
// (X), then yaw (Y).
//
// The local pose is read directly and written only through the setters, so that a change is
// noticed where it happens: a write that changes a value counts in `changes()` and, while the
// object is active, puts it on its World's list of moved objects (World::moved_objects), which the
// physics world follows instead of looking at every collider at every step.
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class SceneObject;
class World;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}

  [[nodiscard]] const glm::vec3& local_position() const noexcept { return local_position_; }
  [[nodiscard]] const glm::quat& local_rotation() const noexcept { return local_rotation_; }
  [[nodiscard]] const glm::vec3& local_scale() const noexcept { return local_scale_; }
  void set_local_position(const glm::vec3& p) {
    if (p != local_position_) {
      local_position_ = p;
      changed();
    }
  }
  void set_local_rotation(const glm::quat& q) {
    if (q != local_rotation_) {
      local_rotation_ = q;
      changed();
    }
  }
  void set_local_scale(const glm::vec3& s) {
    if (s != local_scale_) {
      local_scale_ = s;
      changed();
    }
  }
  // Writes that changed the local pose, since the object was made (wraps around).
  [[nodiscard]] std::uint32_t changes() const noexcept { return changes_; }
  // On the World's list of moved objects now.
  [[nodiscard]] bool listed_as_moved() const noexcept { return moved_slot_ != 0; }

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
  friend class World;
  void changed();

  SceneObject* owner_;
  glm::vec3 local_position_{0.0f};
  glm::quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 local_scale_{1.0f};
  std::uint32_t changes_ = 0;
  std::uint32_t moved_slot_ = 0;  // 1 + its place in the World's moved list; 0 when not on it
};

}  // namespace eng
