#include "platform/input/InputBehaviours.h"

#include "platform/core/Registry.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/LookPad.h"
#include "platform/input/MoveStick.h"

namespace eng {

void register_input_behaviours(Registry& registry) {
  registry.add(TypeBuilder<MoveStick>("MoveStick").field("radius", &MoveStick::radius).build());
  registry.add(TypeBuilder<LookPad>("LookPad").field("sensitivity", &LookPad::sensitivity).build());
}

}  // namespace eng
