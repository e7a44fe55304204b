#pragma once
// The audio of one program: the voices that play, the listener volume, and the outputs they go to.
// It always keeps a RecordingOutput (what started, when, where); a front-end adds its mixer with
// add_output before the first scene loads. Made on first use and kept in program-wide state.
//
// Voices end on real time (sound keeps playing while the game is paused): a voice that is not
// looping ends at the first end of frame at least clip-duration / pitch after it started.
#include <cstddef>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/RecordingOutput.h"
#include "platform/core/World.h"

namespace eng {

class Program;

class AudioSystem final : public System {
 public:
  explicit AudioSystem(World& world);
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The program's audio system, made (and added to its world) on first use.
  [[nodiscard]] static AudioSystem& of(Program& program);
  // Null if the program has none yet.
  [[nodiscard]] static AudioSystem* find(Program& program);

  // Starts a voice for the source `source`. `v` brings clip (not null), object, volumes, pitch, loop
  // and one_shot; the system fills in the voice id, listener volume and times.
  VoiceId start(Handle source, VoiceStart v);
  void stop(VoiceId voice);
  // Every voice of that source (its clip and its one-shots).
  void stop_source(Handle source);
  // The source's volume changed: each of its voices follows (one-shots keep their scale).
  void set_source_volume(Handle source, float volume);
  [[nodiscard]] bool is_playing(VoiceId voice) const noexcept;
  [[nodiscard]] std::size_t voice_count(Handle source) const noexcept;
  [[nodiscard]] std::size_t voice_count() const noexcept { return voices_.size(); }

  [[nodiscard]] float listener_volume() const noexcept { return listener_; }
  void set_listener_volume(float volume);  // clamped to 0..1

  // While the app is in the background every output holds its voices, silent (AppLifecycle).
  void set_paused(bool paused);
  [[nodiscard]] bool paused() const noexcept { return paused_; }

  [[nodiscard]] RecordingOutput& recording() noexcept { return recording_; }
  // A long desktop session may switch the recording off; it is on by default.
  void set_recording(bool on) noexcept { record_ = on; }
  void add_output(AudioOutput* output);
  void remove_output(AudioOutput* output);

  void on_end_frame(World& world) override;

 private:
  struct Voice {
    VoiceId id;
    Handle source;
    float volume_scale;
    double started;  // real time
    double length;   // real seconds; negative: loops until stopped
  };
  template <class F>
  void each_output(F&& f) {
    if (record_) f(static_cast<AudioOutput&>(recording_));
    for (AudioOutput* o : outputs_) f(*o);
  }

  World& world_;
  std::vector<Voice> voices_;
  VoiceId next_voice_ = 1;
  float listener_ = 1.0f;
  bool paused_ = false;
  bool record_ = true;
  RecordingOutput recording_;
  std::vector<AudioOutput*> outputs_;
};

}  // namespace eng
