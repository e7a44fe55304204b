#include "platform/audio/AudioBehaviours.h"

#include "platform/audio/AudioCodecs.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/core/TypeBuilder.h"

namespace eng {

void register_audio_behaviours(Registry& registry) {
  registry.add(TypeBuilder<AudioSource>("AudioSource")
                   .field("clip", &AudioSource::clip)
                   .field("volume", &AudioSource::volume)
                   .field("loop", &AudioSource::loop)
                   .field("playOnEnable", &AudioSource::playOnEnable)
                   .field("pitch", &AudioSource::pitch)
                   .method("Play", &AudioSource::play)
                   .method("Stop", &AudioSource::stop)
                   .method("PlayOneShot", &AudioSource::play_one_shot_named)
                   .method("SetVolume", &AudioSource::set_volume)
                   .build());
}

}  // namespace eng
