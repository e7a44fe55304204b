// The physics world's rigid bodies: one Bullet body per PhysicsBody, carrying the colliders of its
// object as a compound shape.
#include <algorithm>

#include "platform/physics/PhysicsInternals.h"

namespace eng {

using physics_detail::BodySlot;
using physics_detail::ColliderSlot;
using physics_detail::bt;
using physics_detail::gl;
using physics_detail::body_pose_from_object;
using physics_detail::rebuild_body;

// Teleports the Bullet body to its object's position and rotation. Scale is not passed on, since
// the colliders' offsets already carry it.
void physics_detail::body_pose_from_object(BodySlot& b) {
  const Transform& t = b.rb->transform();
  b.body->setWorldTransform(btTransform(bt(t.rotation()), bt(t.position())));
  // Bullet derives a kinematic body's velocity from the gap between these two poses, so both are
  // set and the jump leaves none.
  b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
}

void physics_detail::rebuild_body(btDiscreteDynamicsWorld& world, BodySlot& b, int& dynamic_bodies) {
  // Bullet takes group and mask when a body is added, so it goes out first and in again at the
  // end. The count is lowered by the old kinematic value, before that is overwritten below.
  if (b.in_bullet) {
    world.removeRigidBody(b.body.get());
    if (!b.kinematic) --dynamic_bodies;
    b.in_bullet = false;
  }
  b.compound = std::make_unique<btCompoundShape>();
  for (ColliderSlot* c : b.colliders)
    if (c->shape) b.compound->addChildShape(btTransform(btQuaternion::getIdentity(), bt(c->offset)), c->shape.get());
  // A body with no usable collider still needs a shape; the small placeholder sphere gives it one.
  btCollisionShape* shape = b.compound->getNumChildShapes() > 0 ? static_cast<btCollisionShape*>(b.compound.get())
                                                                   : &b.placeholder;
  b.kinematic = b.rb->kinematicBody;
  b.gravity = b.rb->gravityOn;
  b.mass = b.rb->mass;
  // Bullet takes mass 0 as immovable, so a dynamic body of mass 0 gets 0.0001 here. b.mass keeps
  // the raw value, or sync_transforms() would find a difference and rebuild at every step.
  const btScalar mass = b.kinematic ? 0.0f : std::max(b.mass, 1e-4f);
  btVector3 inertia(0, 0, 0);
  if (!b.kinematic) shape->calculateLocalInertia(mass, inertia);
  // Only a new body takes the object's pose; a rebuilt one stays where Bullet has it.
  if (!b.body) {
    b.body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
    b.body->setUserPointer(&b);
    b.body->setUserIndex(physics_detail::kBodyProxy);
    body_pose_from_object(b);
  } else {
    b.body->setCollisionShape(shape);
    b.body->setMassProps(mass, inertia);
  }
  // Mass 0 makes Bullet set the static flag, so both flags are cleared before the kinematic one is
  // chosen.
  int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT & ~btCollisionObject::CF_STATIC_OBJECT;
  int group = btBroadphaseProxy::DefaultFilter;
  int mask = btBroadphaseProxy::AllFilter;
  if (b.kinematic) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    group = btBroadphaseProxy::KinematicFilter;
    mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter ^ btBroadphaseProxy::KinematicFilter;
    b.body->setLinearVelocity(btVector3(0, 0, 0));
    b.body->setAngularVelocity(btVector3(0, 0, 0));
  }
  b.body->setCollisionFlags(flags);
  int body_flags = b.body->getFlags();
  if (b.gravity) body_flags &= ~BT_DISABLE_WORLD_GRAVITY;
  else body_flags |= BT_DISABLE_WORLD_GRAVITY;
  // Set before addRigidBody(), which gives the world's gravity to a dynamic body unless this flag
  // is on.
  b.body->setFlags(body_flags);
  world.addRigidBody(b.body.get(), group, mask);
  if (!b.gravity || b.kinematic) b.body->setGravity(btVector3(0, 0, 0));
  if (b.kinematic) b.body->forceActivationState(DISABLE_DEACTIVATION);
  else {
    // Forced, because a plain state change does not lift the DISABLE_DEACTIVATION left by a
    // kinematic spell.
    b.body->forceActivationState(ACTIVE_TAG);
    b.body->activate(true);
    ++dynamic_bodies;
  }
  b.in_bullet = true;
  b.shape_dirty = false;
}

void PhysicsWorld::add(PhysicsBody& rb) {
  if (rb.slot_ != nullptr) return;
  auto slot = std::make_unique<BodySlot>();
  slot->rb = &rb;
  slot->index = impl_->bodies.size();
  rb.slot_ = slot.get();
  rb.physics_ = this;
  // Only its own object's colliders can join it: a level root switched on brings bodies and
  // thousands of colliders in one frame, and no body should look through all of them.
  for (const auto& b : rb.game_object().components()) {
    const auto* col = dynamic_cast<const Collider*>(b.get());
    ColliderSlot* c = col != nullptr ? col->slot_ : nullptr;
    if (c != nullptr && !col->triggerVolume && c->usable) {
      c->body = slot.get();
      slot->colliders.push_back(c);
      // Carried by the body from now on: a query proxy only.
      if (c->in_bullet) physics_detail::regroup(impl_->world, *c);
    }
  }
  rebuild_body(impl_->world, *slot, impl_->dynamic_bodies);
  impl_->bodies.push_back(std::move(slot));
}

void PhysicsWorld::remove(PhysicsBody& rb) {
  BodySlot* b = rb.slot_;
  if (b == nullptr) return;
  if (b->in_bullet) {
    impl_->world.removeRigidBody(b->body.get());
    if (!b->kinematic) --impl_->dynamic_bodies;
  }
  // The body pointer is cleared before regroup(), because group_of() reads it to pick the group.
  for (ColliderSlot* c : b->colliders) {
    c->body = nullptr;
    // Back to a static collider where the body left it.
    if (c->in_bullet) physics_detail::regroup(impl_->world, *c);
  }
  rb.slot_ = nullptr;
  rb.physics_ = nullptr;
  auto& v = impl_->bodies;
  const std::size_t i = b->index;
  // The last slot fills the gap and learns its new index; removing the last one swaps it with
  // itself.
  std::swap(v[i], v.back());
  v[i]->index = i;
  v.pop_back();
}

glm::vec3 PhysicsBody::velocity() const {
  if (slot_ == nullptr || !slot_->in_bullet || slot_->kinematic) return glm::vec3(0.0f);
  return gl(slot_->body->getLinearVelocity());
}

void PhysicsBody::set_velocity(const glm::vec3& v) {
  if (slot_ == nullptr || !slot_->in_bullet || slot_->kinematic) return;
  slot_->body->setLinearVelocity(bt(v));
  // A sleeping body is not simulated, so without this the new velocity would have no effect.
  slot_->body->activate(true);
}

}  // namespace eng
