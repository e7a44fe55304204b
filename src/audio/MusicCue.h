#pragma once
// A scene's music for a moment of its own: while any of the listed objects is active (a finale's
// cut scene, the level-complete panel), the music source plays Clip from its start, looped; once
// none is, it goes back to its own clip, from its start. Volume and the rest stay the source's.
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Table.h"

namespace eng {
class AudioSource;
class SceneObject;
}  // namespace eng

namespace game {

class MusicCue : public eng::Behaviour {
 public:
  static eng::TypeInfo describe();

  eng::Ref<eng::AudioSource> Music;
  eng::AudioClipPtr Clip;
  eng::Table<eng::Ref<eng::SceneObject>> While;

  void on_start() override;
  void on_update() override;
  void on_check(eng::DataReport& report) const override;

  [[nodiscard]] bool cued() const noexcept { return cued_; }

 private:
  [[nodiscard]] bool any_active() const;

  eng::AudioClipPtr own_;  // the source's clip before the cue
  bool cued_ = false;
};

}  // namespace game
