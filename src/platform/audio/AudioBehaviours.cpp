#include "platform/audio/AudioBehaviours.h"

#include "platform/core/Registry.h"
#include "platform/core/TypeBuilder.h"

namespace eng {

void register_audio_behaviours(Registry& /*registry*/) {}

}  // namespace eng
