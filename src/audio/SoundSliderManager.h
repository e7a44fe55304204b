#pragma once
// The settings panel's music and effects sliders. The first start ever writes full volume for both;
// later starts show what was saved and write nothing. SaveSoundSetting stores the sliders' values,
// ApplySound sets the menu's two sources from them (bind it to the sliders' change events to hear a
// change at once; saving is a separate, explicit step). RevertSoundSetting is the settings panel's
// way back without saving: the sliders and the sources go back to the saved volumes.
#include <string_view>

#include "flow/SavedKeys.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace eng {
class AudioSource;
class Slider;
}  // namespace eng

namespace game {

class SoundSliderManager : public eng::Behaviour {
 public:
  static eng::TypeInfo describe();

  static constexpr std::string_view FirstPlay = keys::kFirstPlay;
  static constexpr std::string_view BackGroundPrefeb = keys::kBackGroundPrefeb;
  static constexpr std::string_view UiEffectprefeb = keys::kUiEffectprefeb;

  int FirstPlayInt = 0;
  eng::Ref<eng::Slider> BackGroundSlider;
  eng::Ref<eng::Slider> UiEffectSlider;
  float Backgroundfloat = 0.0f;
  float UiEffectfloat = 0.0f;
  eng::Ref<eng::AudioSource> BackGroundAudio;
  eng::Ref<eng::AudioSource> UiEffectAudio;

  void on_start() override;

  void SaveSoundSetting();
  void ApplySound();
  void RevertSoundSetting();
};

}  // namespace game
