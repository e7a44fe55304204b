#pragma once
// A sound emitter on an object. Its own clip plays with play() (restarting it) or by itself when the
// source becomes enabled and active with playOnEnable set (scene load included); one-shots layer
// other clips over it without changing it. Switching the object or the source off stops them all.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfo.h"

namespace eng {

class AudioSource : public Behaviour {
 public:
  // Designer fields, the methods callable by name, and the shown state (playing, plays, lastClip)
  // that `dump` and the scenario expectations read.
  static TypeInfo describe();

  // Designer fields (scene data keys: clip, volume, loop, playOnEnable, pitch).
  AudioClipPtr clip;
  float volume = 1.0f;  // 0..1
  bool loop = false;
  bool playOnEnable = false;
  float pitch = 1.0f;  // playback speed; 2 is an octave up

  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

  // Restarts the source's own clip. Without a clip: an error line, nothing plays.
  void play();
  // Stops its clip and its one-shots.
  void stop();
  // True while its own clip plays (one-shots don't count).
  [[nodiscard]] bool is_playing() const;
  // Number of sounds playing from this source, one-shots included.
  [[nodiscard]] std::size_t sounds_playing() const;
  // Sounds started (its clip and one-shots) since the active scene loaded; a source on a keep-alive
  // object starts counting again with each scene.
  [[nodiscard]] int plays() const;
  // The clip of the last sound it started, or null.
  [[nodiscard]] const AudioClipPtr& last_clip() const noexcept { return last_clip_; }
  // Plays `c` once at volume * volume_scale over whatever the source plays.
  void play_one_shot(const AudioClipPtr& c, float volume_scale = 1.0f);
  // Sets the volume (clamped to 0..1); what plays follows at once.
  void set_volume(float v);

  // By-name forms for buttons and animation events.
  void play_one_shot_named(std::string name);

  void on_check(DataReport& report) const override;

 private:
  [[nodiscard]] bool can_play(const char* what, const AudioClipPtr& c) const;
  [[nodiscard]] VoiceStart request(const AudioClipPtr& c, float scale, bool as_loop, bool one_shot) const;
  void count_start(const AudioClipPtr& c);
  [[nodiscard]] int active_scene_id() const;
  VoiceId voice_ = 0;
  int plays_ = 0;
  int plays_scene_ = -1;  // the scene the count belongs to
  AudioClipPtr last_clip_;
};

}  // namespace eng
