#include "platform/input/InputBehaviours.h"

#include "platform/core/Registry.h"
#include "platform/core/TypeBuilder.h"

namespace eng {

void register_input_behaviours(Registry& /*registry*/) {}

}  // namespace eng
