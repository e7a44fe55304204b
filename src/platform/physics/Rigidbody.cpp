/*
 * Joins the program's physics world on enable and leaves it on disable; the destructor also leaves
 * it if the body still holds a slot.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Program.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

Rigidbody::~Rigidbody() {
  if (physics_ != nullptr && slot_ != nullptr) physics_->remove(*this);
}

void Rigidbody::on_enable() { PhysicsWorld::of(program()).add(*this); }

void Rigidbody::on_disable() {
  if (physics_ != nullptr) physics_->remove(*this);
}

}  // namespace eng
