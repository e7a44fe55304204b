/*
 * Copies two saved volumes out of the store and sets them on two audio sources; a later change in
 * the store needs a new read.
 */
#include "audio/SavedVolumes.h"

#include "flow/SavedKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/Store.h"

namespace game {

SavedVolumes SavedVolumes::read(const eng::Store& store) {
  return {store.get_float(keys::kBackGroundPrefeb), store.get_float(keys::kUiEffectprefeb)};
}

void SavedVolumes::apply(const eng::Ref<eng::AudioSource>& music,
                         const eng::Ref<eng::AudioSource>& effects_source) const {
  music->set_volume(background);
  effects_source->set_volume(effects);
}

}  // namespace game
