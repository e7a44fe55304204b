#pragma once
// A simulated body for the colliders (not triggers) on its own object. Without one, colliders are
// static: they never move by physics but still follow their transform.
//  - dynamic (kinematicBody false): simulated; its pose is written back to the transform after each
//    step. Moving the transform by hand teleports it.
//  - kinematic: follows its transform and pushes dynamic bodies; never simulated.
// The fields are read every physics step, so switching `gravityOn` on makes a resting body fall and
// switching `kinematicBody` on stops it where it is.
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

namespace eng {

class PhysicsWorld;
namespace physics_detail {
struct BodySlot;
}

class PhysicsBody : public Behaviour {
 public:
  static TypeInfo describe();

  bool gravityOn = true;
  bool kinematicBody = false;
  float mass = 1.0f;

  // World-space velocity of a dynamic body (zero otherwise, or before it is simulated).
  [[nodiscard]] glm::vec3 velocity() const;
  void set_velocity(const glm::vec3& v);

  ~PhysicsBody() override;
  void on_enable() override;
  void on_disable() override;

 private:
  friend class PhysicsWorld;
  physics_detail::BodySlot* slot_ = nullptr;
  PhysicsWorld* physics_ = nullptr;
};

}  // namespace eng
