/*
 * Keeps two sliders, two stored volumes and two audio sources in step. At start the store, or full
 * volume the first time, sets the sliders and the sources. From then on the sliders lead: saving
 * copies them to the store, applying copies them to the sources, and reverting loads the store
 * back into them and applies that.
 */
#include "audio/SoundSliderManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Program.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Store.h"
#include "platform/ui/Slider.h"

namespace game {

void SoundSliderManager::on_start() {
  eng::Store& store = program().store();
  // Zero means no start has been recorded. The first start stores -1, so later ones take the saved
  // branch.
  FirstPlayInt = store.get_int(FirstPlay);
  // The sliders are set without their change bindings: a binding that saves would otherwise store
  // the second slider's scene value before its saved one is read.
  if (FirstPlayInt != 0) {
    Backgroundfloat = store.get_float(BackGroundPrefeb);
    BackGroundSlider->set_value_without_notify(Backgroundfloat);
    UiEffectfloat = store.get_float(UiEffectprefeb);
    UiEffectSlider->set_value_without_notify(UiEffectfloat);
  } else {
    Backgroundfloat = 1.0f;
    UiEffectfloat = 1.0f;
    BackGroundSlider->set_value_without_notify(1.0f);
    UiEffectSlider->set_value_without_notify(UiEffectfloat);
    store.set_float(BackGroundPrefeb, Backgroundfloat);
    store.set_float(UiEffectprefeb, UiEffectfloat);
    // Written last: if a line above throws, the next start still counts as the first.
    store.set_int(FirstPlay, -1);
  }
  // The menu plays at the saved volumes from the start: music the player turned off stays off.
  if (BackGroundAudio) BackGroundAudio->set_volume(Backgroundfloat);
  // An empty source is skipped here, so the sliders work without one at start.
  if (UiEffectAudio) UiEffectAudio->set_volume(UiEffectfloat);
}

// Reads the sliders directly; Backgroundfloat and UiEffectfloat keep their values from the start.
void SoundSliderManager::SaveSoundSetting() {
  eng::Store& store = program().store();
  store.set_float(BackGroundPrefeb, BackGroundSlider->value());
  store.set_float(UiEffectprefeb, UiEffectSlider->value());
}

// Needs both sliders and both sources to be set.
void SoundSliderManager::ApplySound() {
  BackGroundAudio->set_volume(BackGroundSlider->value());
  UiEffectAudio->set_volume(UiEffectSlider->value());
}

void SoundSliderManager::RevertSoundSetting() {
  const eng::Store& store = program().store();
  // No change event fires here, so the sources must be set by the ApplySound call, which has to
  // come after both sliders are back.
  BackGroundSlider->set_value_without_notify(store.get_float(BackGroundPrefeb));
  UiEffectSlider->set_value_without_notify(store.get_float(UiEffectprefeb));
  ApplySound();
}

eng::TypeInfo SoundSliderManager::describe() {
  return eng::TypeBuilder<SoundSliderManager>("SoundSliderManager")
      .field("FirstPlayInt", &SoundSliderManager::FirstPlayInt)
      .field("BackGroundSlider", &SoundSliderManager::BackGroundSlider)
      .field("UiEffectSlider", &SoundSliderManager::UiEffectSlider)
      .field("Backgroundfloat", &SoundSliderManager::Backgroundfloat)
      .field("UiEffectfloat", &SoundSliderManager::UiEffectfloat)
      .field("BackGroundAudio", &SoundSliderManager::BackGroundAudio)
      .field("UiEffectAudio", &SoundSliderManager::UiEffectAudio)
      .method("SaveSoundSetting", &SoundSliderManager::SaveSoundSetting)
      .method("ApplySound", &SoundSliderManager::ApplySound)
      .method("RevertSoundSetting", &SoundSliderManager::RevertSoundSetting)
      .build();
}

}  // namespace game
