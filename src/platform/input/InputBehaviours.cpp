/*
 * Adds the type descriptions of the move stick and the look pad to the given registry.
 */
#include "platform/input/InputBehaviours.h"

#include "platform/core/Registry.h"
#include "platform/input/LookPad.h"
#include "platform/input/MoveStick.h"

namespace eng {

void register_input_behaviours(Registry& registry) {
  registry.add(MoveStick::describe());
  registry.add(LookPad::describe());
}

}  // namespace eng
