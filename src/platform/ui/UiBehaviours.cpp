#include "platform/ui/UiBehaviours.h"

#include "platform/core/Registry.h"
#include "platform/core/TypeBuilder.h"

namespace eng {

void register_ui_behaviours(Registry& /*registry*/) {}

}  // namespace eng
