#include "platform/physics/PhysicsBehaviours.h"

#include "platform/core/Registry.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/FirstPersonController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace eng {

void register_physics_behaviours(Registry& registry) {
  registry.add(TypeBuilder<BoxCollider>("BoxCollider")
                   .field("center", &BoxCollider::center)
                   .field("size", &BoxCollider::size)
                   .field("isTrigger", &BoxCollider::isTrigger)
                   .build());
  registry.add(TypeBuilder<SphereCollider>("SphereCollider")
                   .field("center", &SphereCollider::center)
                   .field("radius", &SphereCollider::radius)
                   .field("isTrigger", &SphereCollider::isTrigger)
                   .build());
  registry.add(TypeBuilder<CapsuleCollider>("CapsuleCollider")
                   .field("center", &CapsuleCollider::center)
                   .field("radius", &CapsuleCollider::radius)
                   .field("height", &CapsuleCollider::height)
                   .field("isTrigger", &CapsuleCollider::isTrigger)
                   .build());
  registry.add(TypeBuilder<Rigidbody>("Rigidbody")
                   .field("useGravity", &Rigidbody::useGravity)
                   .field("isKinematic", &Rigidbody::isKinematic)
                   .field("mass", &Rigidbody::mass)
                   .build());
  registry.add(TypeBuilder<FirstPersonController>("FirstPersonController")
                   .field("center", &FirstPersonController::center)
                   .field("radius", &FirstPersonController::radius)
                   .field("height", &FirstPersonController::height)
                   .field("isTrigger", &FirstPersonController::isTrigger)
                   .field("speed", &FirstPersonController::speed)
                   .field("lookSensitivity", &FirstPersonController::lookSensitivity)
                   .field("maxPitch", &FirstPersonController::maxPitch)
                   .field("useGravity", &FirstPersonController::useGravity)
                   .field("gravity", &FirstPersonController::gravity)
                   .field("cameraPivot", &FirstPersonController::cameraPivot)
                   .build());
}

}  // namespace eng
