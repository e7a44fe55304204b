#pragma once
// The base of every collider (box, sphere, capsule, and the first-person character). A collider
// takes part in the physics world while it is enabled and its object is active; switched off, it
// leaves at once (ray casts stop seeing it) and its overlaps end at the next physics step.
// It follows its object's world pose and lossy scale; the physics world picks up changes once per
// step (or on PhysicsWorld::sync_transforms()).
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Behaviour.h"

namespace eng {

class PhysicsWorld;
class PhysicsBody;
namespace physics_detail {
struct ColliderSlot;
}

enum class ColliderShape { Box, Sphere, Capsule };

// A collider's geometry in world space.
struct WorldShape {
  ColliderShape kind = ColliderShape::Box;
  glm::vec3 center{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 half_extents{0.5f};  // box
  float radius = 0.5f;           // sphere, capsule
  float half_segment = 0.0f;     // capsule: half the distance between the centres of its caps
  [[nodiscard]] glm::vec3 axis() const { return rotation * glm::vec3(0, 1, 0); }
};

class Collider : public Behaviour {
 public:
  glm::vec3 center{0.0f};  // in the object's local space
  bool triggerVolume = false;

  [[nodiscard]] virtual ColliderShape shape() const noexcept = 0;
  // Why the dimensions cannot be used ("size has a zero or negative component"), or empty.
  [[nodiscard]] virtual std::string dimension_problem() const = 0;
  // Where the shape's own dimensions live (box: size x, y, z; sphere: radius; capsule: radius,
  // height; unused entries null), so the physics world sees cheaply when they change.
  virtual void dimension_fields(const float* (&out)[3]) const noexcept = 0;
  // The geometry for the object's current world pose.
  [[nodiscard]] WorldShape world_shape() const;
  // Taking part in the physics world now (enabled, active and with usable dimensions).
  [[nodiscard]] bool in_world() const noexcept { return slot_ != nullptr && in_world_; }
  // The rigidbody that carries this collider (one on the same object), if any.
  [[nodiscard]] PhysicsBody* attached_rigidbody() const;

  ~Collider() override;
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

 protected:
  // Local geometry with the object's lossy scale applied, centred at the origin, axis +Y.
  virtual void scaled_dimensions(const glm::vec3& lossy_scale, WorldShape& out) const = 0;

 private:
  friend class PhysicsWorld;
  physics_detail::ColliderSlot* slot_ = nullptr;
  PhysicsWorld* physics_ = nullptr;
  bool in_world_ = false;
};

}  // namespace eng
