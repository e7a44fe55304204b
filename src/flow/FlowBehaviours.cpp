/*
 * Hands the type description of each menu and scene-flow component to the engine's registry in a
 * single call.
 */
#include "flow/FlowBehaviours.h"

#include "flow/CoinCounter.h"
#include "flow/DontDestroy.h"
#include "flow/LoadingImage.h"
#include "flow/LoadingManager.h"
#include "flow/LockedLevel.h"
#include "flow/Main_Menu.h"
#include "flow/Notice.h"
#include "flow/Shopping.h"
#include "flow/Splash.h"
#include "flow/unlock.h"
#include "platform/core/Registry.h"

namespace game {

// Each describe() builds its own TypeInfo, so the components stay independent here; a new one in
// this group needs its own line.
void register_flow_behaviours(eng::Registry& registry) {
  registry.add(Splash::describe());
  registry.add(LoadingManager::describe());
  registry.add(LoadingImage::describe());
  registry.add(DontDestroy::describe());
  registry.add(Main_Menu::describe());
  registry.add(unlock::describe());
  registry.add(Shopping::describe());
  registry.add(CoinCounter::describe());
  registry.add(Notice::describe());
  registry.add(LockedLevel::describe());
}

}  // namespace game
