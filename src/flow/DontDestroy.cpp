#include "flow/DontDestroy.h"

#include "platform/core/World.h"

namespace game {

void DontDestroy::on_start() { world().keep_alive(game_object()); }

}  // namespace game
