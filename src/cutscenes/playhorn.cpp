/*
 * Plays one clip on request through a given audio source, which is used unchecked and so has to be
 * set before playhorn1 is called.
 */
#include "cutscenes/playhorn.h"

#include "platform/audio/AudioCodecs.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TypeBuilder.h"

namespace game {

void playhorn::playhorn1() { audio->play_one_shot(impact, kVolumeScale); }

eng::TypeInfo playhorn::describe() {
  return eng::TypeBuilder<playhorn>("playhorn")
      .field("impact", &playhorn::impact)
      .field("audio", &playhorn::audio)
      .method("playhorn1", &playhorn::playhorn1)
      .build();
}

}  // namespace game
