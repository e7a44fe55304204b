#include "platform/render/RenderBehaviours.h"

#include "platform/core/Registry.h"
#include "platform/core/TypeBuilder.h"

namespace eng {

void register_render_behaviours(Registry& /*registry*/) {}

}  // namespace eng
