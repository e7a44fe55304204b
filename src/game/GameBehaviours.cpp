#include "game/GameBehaviours.h"

#include "platform/core/Registry.h"

namespace game {

void register_game_behaviours(eng::Registry& /*registry*/) {
  // Each game area adds its register call here as it arrives.
}

}  // namespace game
