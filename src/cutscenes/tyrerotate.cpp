/*
 * Adds a fixed turn on every update, so 72 updates make one full turn.
 */
#include "cutscenes/tyrerotate.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

namespace game {

void tyrerotate::on_update() { transform().rotate_local({1.0f, 0.0f, 0.0f}, kDegreesPerFrame); }

eng::TypeInfo tyrerotate::describe() { return eng::TypeBuilder<tyrerotate>("tyrerotate").build(); }

}  // namespace game
