#include "platform/anim/AnimBehaviours.h"

#include "platform/core/Registry.h"
#include "platform/core/TypeBuilder.h"

namespace eng {

void register_anim_behaviours(Registry& /*registry*/) {}

}  // namespace eng
