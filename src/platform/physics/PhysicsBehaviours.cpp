#include "platform/physics/PhysicsBehaviours.h"

#include "platform/core/Registry.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/BoxShape.h"
#include "platform/physics/CapsuleShape.h"
#include "platform/physics/FirstPersonController.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SphereShape.h"

namespace eng {

void register_physics_behaviours(Registry& registry) {
  registry.add(TypeBuilder<BoxShape>("BoxShape")
                   .field("center", &BoxShape::center)
                   .field("size", &BoxShape::size)
                   .field("triggerVolume", &BoxShape::triggerVolume)
                   .build());
  registry.add(TypeBuilder<SphereShape>("SphereShape")
                   .field("center", &SphereShape::center)
                   .field("radius", &SphereShape::radius)
                   .field("triggerVolume", &SphereShape::triggerVolume)
                   .build());
  registry.add(TypeBuilder<CapsuleShape>("CapsuleShape")
                   .field("center", &CapsuleShape::center)
                   .field("radius", &CapsuleShape::radius)
                   .field("height", &CapsuleShape::height)
                   .field("triggerVolume", &CapsuleShape::triggerVolume)
                   .build());
  registry.add(TypeBuilder<PhysicsBody>("PhysicsBody")
                   .field("gravityOn", &PhysicsBody::gravityOn)
                   .field("kinematicBody", &PhysicsBody::kinematicBody)
                   .field("mass", &PhysicsBody::mass)
                   .build());
  registry.add(TypeBuilder<FirstPersonController>("FirstPersonController")
                   .field("center", &FirstPersonController::center)
                   .field("radius", &FirstPersonController::radius)
                   .field("height", &FirstPersonController::height)
                   .field("triggerVolume", &FirstPersonController::triggerVolume)
                   .field("speed", &FirstPersonController::speed)
                   .field("lookSensitivity", &FirstPersonController::lookSensitivity)
                   .field("maxPitch", &FirstPersonController::maxPitch)
                   .field("gravityOn", &FirstPersonController::gravityOn)
                   .field("gravity", &FirstPersonController::gravity)
                   .field("cameraPivot", &FirstPersonController::cameraPivot)
                   .build());
}

}  // namespace eng
