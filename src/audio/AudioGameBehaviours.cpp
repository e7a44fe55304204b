/*
 * Hands the type descriptions of three audio behaviours to the caller's registry; each behaviour
 * supplies its own through describe().
 */
#include "audio/AudioGameBehaviours.h"

#include "audio/MusicCue.h"
#include "audio/MusicPrefetch.h"
#include "audio/SoundSliderManager.h"
#include "platform/core/Registry.h"

namespace game {

void register_game_audio_behaviours(eng::Registry& registry) {
  registry.add(SoundSliderManager::describe());
  registry.add(MusicCue::describe());
  registry.add(MusicPrefetch::describe());
}

}  // namespace game
