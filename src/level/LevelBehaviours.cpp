/*
 * Adds the type descriptions that five level-play classes build in their own describe() to the
 * registry passed in; a further class needs its own add line here.
 */
#include "level/LevelBehaviours.h"

#include "level/ArrowController.h"
#include "level/CrosshairReticle.h"
#include "level/Game_Play.h"
#include "level/Level_Manager.h"
#include "level/TimeBar.h"
#include "platform/core/Registry.h"
#include "platform/core/TypeInfo.h"

namespace game {

void register_level_behaviours(eng::Registry& registry) {
  registry.add(Level_Manager::describe());
  registry.add(Game_Play::describe());
  registry.add(CrosshairReticle::describe());
  registry.add(TimeBar::describe());
  registry.add(ArrowController::describe());
}

}  // namespace game
