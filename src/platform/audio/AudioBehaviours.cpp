/*
 * Adds the AudioSource type description to the registry it is given.
 */
#include "platform/audio/AudioBehaviours.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"

namespace eng {

void register_audio_behaviours(Registry& registry) {
  registry.add(AudioSource::describe());
}

}  // namespace eng
