/*
 * Hands its object to the world's keep-alive set at start, not at creation.
 */
#include "flow/DontDestroy.h"

#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace game {

void DontDestroy::on_start() { world().keep_alive(game_object()); }

eng::TypeInfo DontDestroy::describe() {
  return eng::TypeBuilder<DontDestroy>("DontDestroy").build();
}

}  // namespace game
