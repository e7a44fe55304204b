/*
 * Hands the registry the type descriptions of level play's behaviours: first the ones that run the
 * level, then the HUD parts that present it. Each description comes from the behaviour's own
 * describe(), which names the fields and methods it exposes.
 */
#include "level/LevelBehaviours.h"

#include "level/ArrowController.h"
#include "level/ArrowDial.h"
#include "level/ArrowDistanceLabel.h"
#include "level/ConfettiBurst.h"
#include "level/CrosshairReticle.h"
#include "level/FailReason.h"
#include "level/FirstPlayGuide.h"
#include "level/Game_Play.h"
#include "level/HudTextBoxes.h"
#include "level/InventoryRow.h"
#include "level/LevelCompleteSummary.h"
#include "level/Level_Manager.h"
#include "level/TimeBar.h"
#include "level/TimeBarWarning.h"
#include "level/TurnPhonePanel.h"
#include "platform/core/Registry.h"
#include "platform/core/TypeInfo.h"

namespace game {

// describe() is static, so no component has to exist when this runs. A behaviour added to this
// group needs its header included above and its own line here.
void register_level_behaviours(eng::Registry& registry) {
  registry.add(Level_Manager::describe());
  registry.add(Game_Play::describe());
  registry.add(CrosshairReticle::describe());
  registry.add(TimeBar::describe());
  registry.add(ArrowController::describe());
  // The HUD's presentation around the level's rules.
  registry.add(FirstPlayGuide::describe());
  registry.add(HudTextBoxes::describe());
  registry.add(TimeBarWarning::describe());
  registry.add(ArrowDial::describe());
  registry.add(ArrowDistanceLabel::describe());
  registry.add(InventoryRow::describe());
  registry.add(FailReason::describe());
  registry.add(LevelCompleteSummary::describe());
  registry.add(ConfettiBurst::describe());
  registry.add(TurnPhonePanel::describe());
}

}  // namespace game
