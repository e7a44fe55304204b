/*
 * Adds the type descriptions of the navigation graph and the route hint to a registry.
 */
#include "platform/nav/NavBehaviours.h"

#include "platform/core/Registry.h"
#include "platform/nav/NavGraph.h"
#include "platform/nav/NavRouteHint.h"

namespace eng {

void register_nav_behaviours(Registry& registry) {
  registry.add(NavGraph::describe());
  registry.add(NavRouteHint::describe());
}

}  // namespace eng
