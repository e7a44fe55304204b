#pragma once
// The software mixer: sums the playing voices into interleaved stereo floats. The main thread talks
// to it through the AudioOutput calls, which only queue commands; `mix` runs on the audio thread (the
// desktop's SDL callback), takes the queue without ever waiting for the main thread, and touches
// nothing but its own voices. Close the audio device before destroying the mixer.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace eng {

class AudioMixer final : public AudioOutput {
 public:
  static constexpr std::size_t kMaxVoices = 64;

  AudioMixer();

  // --- Main thread ---
  void start(const VoiceStart& voice) override;
  void stop(VoiceId voice) override;
  void set_gain(VoiceId voice, float gain) override;
  void set_listener_volume(float volume) override;
  void set_paused(bool paused) override { paused_.store(paused, std::memory_order_relaxed); }

  // --- Audio thread ---
  // Fills `frames` stereo frames (2 * frames floats) at `sample_rate`, advancing every voice and
  // ending the ones that ran out. Gain changes and stops ramp over one buffer so they don't click.
  void mix(float* interleaved_stereo, int frames, int sample_rate) noexcept;

  // --- Any thread (diagnostics) ---
  [[nodiscard]] int voice_count() const noexcept { return voices_playing_.load(std::memory_order_relaxed); }
  [[nodiscard]] std::uint64_t dropped_voices() const noexcept { return dropped_.load(std::memory_order_relaxed); }
  [[nodiscard]] bool paused() const noexcept { return paused_.load(std::memory_order_relaxed); }

 private:
  struct Command {
    enum class Kind : std::uint8_t { Start, Stop, Gain, Listener } kind = Kind::Stop;
    VoiceId voice = 0;
    AudioClipPtr clip;
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
  };
  struct Voice {
    VoiceId id = 0;
    AudioClipPtr clip;
    double position = 0.0;  // in clip frames
    float gain = 1.0f;
    float target = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool stopping = false;
  };

  void push(Command c);
  void apply(Command& c) noexcept;

  std::mutex queue_mutex_;
  std::vector<Command> pending_;  // main thread side, under queue_mutex_
  // Audio thread only.
  std::vector<Command> taken_;
  std::vector<Voice> voices_;
  float listener_ = 1.0f;
  float listener_target_ = 1.0f;
  std::atomic<bool> paused_{false};  // silent, every voice held where it is
  std::atomic<int> voices_playing_{0};
  std::atomic<std::uint64_t> dropped_{0};
};

}  // namespace eng
