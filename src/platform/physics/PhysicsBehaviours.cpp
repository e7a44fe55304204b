#include "platform/physics/PhysicsBehaviours.h"

#include "platform/core/Registry.h"
#include "platform/core/TypeBuilder.h"

namespace eng {

void register_physics_behaviours(Registry& /*registry*/) {}

}  // namespace eng
