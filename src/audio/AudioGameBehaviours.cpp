#include "audio/AudioGameBehaviours.h"

#include "audio/SoundSliderManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Slider.h"

namespace game {

void register_game_audio_behaviours(eng::Registry& registry) {
  registry.add(eng::TypeBuilder<SoundSliderManager>("SoundSliderManager")
                   .field("FirstPlayInt", &SoundSliderManager::FirstPlayInt)
                   .field("BackGroundSlider", &SoundSliderManager::BackGroundSlider)
                   .field("UiEffectSlider", &SoundSliderManager::UiEffectSlider)
                   .field("Backgroundfloat", &SoundSliderManager::Backgroundfloat)
                   .field("UiEffectfloat", &SoundSliderManager::UiEffectfloat)
                   .field("BackGroundAudio", &SoundSliderManager::BackGroundAudio)
                   .field("UiEffectAudio", &SoundSliderManager::UiEffectAudio)
                   .method("SaveSoundSetting", &SoundSliderManager::SaveSoundSetting)
                   .method("ApplySound", &SoundSliderManager::ApplySound)
                   .build());
}

}  // namespace game
