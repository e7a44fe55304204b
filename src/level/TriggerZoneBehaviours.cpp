/*
 * Adds the descriptions of three trigger-zone and timed-failure classes to the registry passed in,
 * taking each from the class's own describe().
 */
#include "level/TriggerZoneBehaviours.h"

#include "level/Gate.h"
#include "level/LevelFailCaught.h"
#include "level/Level_CompleteStunt.h"
#include "platform/core/Registry.h"
#include "platform/core/TypeInfo.h"

namespace game {

void register_trigger_zone_behaviours(eng::Registry& registry) {
  registry.add(LevelFailCaught::describe());
  registry.add(Gate::describe());
  registry.add(Level_CompleteStunt::describe());
}

}  // namespace game
