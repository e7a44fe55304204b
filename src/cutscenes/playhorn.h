#pragma once
// A one-shot sound for a button or an animation event: `playhorn1` plays `impact` once on `audio`
// at 0.7 of its volume, over whatever the source already plays.
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace eng {
class AudioSource;
struct TypeInfo;
}  // namespace eng

namespace game {

class playhorn : public eng::Behaviour {
 public:
  static constexpr float kVolumeScale = 0.7f;

  eng::AudioClipPtr impact;
  eng::Ref<eng::AudioSource> audio;

  void playhorn1();

  static eng::TypeInfo describe();
};

}  // namespace game
