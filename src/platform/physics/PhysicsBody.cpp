/*
 * Ties a body component to the physics world: enabling adds it, disabling or destroying it takes
 * it out, and both pointers are the world's to set.
 */
#include "platform/physics/PhysicsBody.h"

#include "platform/core/Program.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

PhysicsBody::~PhysicsBody() {
  // After on_disable() both pointers are null and nothing is removed twice.
  if (physics_ != nullptr && slot_ != nullptr) physics_->remove(*this);
}

void PhysicsBody::on_enable() { PhysicsWorld::of(program()).add(*this); }

void PhysicsBody::on_disable() {
  if (physics_ != nullptr) physics_->remove(*this);
}

TypeInfo PhysicsBody::describe() {
  return TypeBuilder<PhysicsBody>("PhysicsBody")
      .field("gravityOn", &PhysicsBody::gravityOn)
      .field("kinematicBody", &PhysicsBody::kinematicBody)
      .field("mass", &PhysicsBody::mass)
      .build();
}

}  // namespace eng
