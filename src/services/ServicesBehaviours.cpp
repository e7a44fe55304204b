/*
 * Adds the analytics manager's type description to the registry that the caller passes in.
 */
#include "services/ServicesBehaviours.h"

#include "platform/core/Registry.h"
#include "platform/core/TypeInfo.h"
#include "services/AnalyticsManager.h"

namespace game {

void register_services_behaviours(eng::Registry& registry) { registry.add(AnalyticsManager::describe()); }

}  // namespace game
