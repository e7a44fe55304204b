#pragma once
// Where the audio system sends what it plays: the recording of a headless run, the software mixer
// of the desktop, or both. Called on the main thread only.
#include <cstdint>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Ref.h"

namespace eng {

using VoiceId = std::uint64_t;

// One sound starting: a source's own clip (play) or a clip layered over it (one-shot).
struct VoiceStart {
  VoiceId voice = 0;
  Handle object{};          // the object whose source plays it
  std::string object_path;  // its path when it started, for messages and queries by path
  AudioClipPtr clip;        // never null
  float volume = 1.0f;        // the source's volume (0..1)
  float volume_scale = 1.0f;  // one-shot scale; 1 for play()
  float listener_volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool one_shot = false;
  double game_time = 0.0;
  double real_time = 0.0;
  std::uint64_t frame = 0;

  // What the mixer multiplies the samples by (before the listener volume).
  [[nodiscard]] float gain() const noexcept { return volume * volume_scale; }
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void start(const VoiceStart& voice) = 0;
  virtual void stop(VoiceId voice) = 0;
  // The source's volume changed while the voice plays (`gain` = volume times the one-shot scale).
  virtual void set_gain(VoiceId voice, float gain) = 0;
  virtual void set_listener_volume(float volume) = 0;
  // The app went to the background (true) or came back: hold every voice where it is, silent.
  virtual void set_paused(bool /*paused*/) {}
  // Once per frame, before the voices that ran out are stopped.
  virtual void tick(double /*real_time*/) {}
};

}  // namespace eng
