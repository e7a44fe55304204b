/*
 * Hands the registry the type descriptions of the three collider shapes, the rigid body and the
 * walking controller, so that one call makes all five known to it.
 */
#include "platform/physics/PhysicsBehaviours.h"

#include "platform/core/Registry.h"
#include "platform/physics/BoxShape.h"
#include "platform/physics/CapsuleShape.h"
#include "platform/physics/FirstPersonController.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SphereShape.h"

namespace eng {

void register_physics_behaviours(Registry& registry) {
  registry.add(BoxShape::describe());
  registry.add(SphereShape::describe());
  registry.add(CapsuleShape::describe());
  registry.add(PhysicsBody::describe());
  registry.add(FirstPersonController::describe());
}

}  // namespace eng
