/*
 * Ties a component's enabling, disabling and destruction to its place in the physics world, and
 * builds world geometry from the object's transform and the derived shape's dimensions.
 */
#include "platform/physics/Collider.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Program.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsBody.h"

namespace eng {

Collider::~Collider() {
  if (physics_ != nullptr && slot_ != nullptr) physics_->remove(*this);
}

WorldShape Collider::world_shape() const {
  const Transform& t = transform();
  const glm::vec3 lossy = t.lossy_scale();
  const glm::quat rot = t.rotation();
  WorldShape ws;
  ws.kind = shape();
  ws.rotation = rot;
  // The offset keeps the scale's sign, so a mirrored object mirrors its centre, while the sizes
  // below take absolute values: x offset 1 at scale -2 lands at -2 before rotation.
  ws.center = t.position() + rot * (center * lossy);
  scaled_dimensions(glm::abs(lossy), ws);
  return ws;
}

PhysicsBody* Collider::attached_rigidbody() const { return get_component<PhysicsBody>(); }

void Collider::on_enable() { PhysicsWorld::of(program()).add(*this); }

void Collider::on_disable() {
  if (physics_ != nullptr) physics_->remove(*this);
}

void Collider::on_destroy() {
  // Out of the world already (switched off first), so ask the program for it.
  if (PhysicsWorld* p = PhysicsWorld::find(program())) p->destroyed(*this);
}

}  // namespace eng
