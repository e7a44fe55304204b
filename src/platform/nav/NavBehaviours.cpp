#include "platform/nav/NavBehaviours.h"

#include "platform/core/Registry.h"
#include "platform/nav/NavGraph.h"

namespace eng {

void register_nav_behaviours(Registry& registry) { registry.add(NavGraph::describe()); }

}  // namespace eng
