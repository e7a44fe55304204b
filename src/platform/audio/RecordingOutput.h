#pragma once
// The headless output: remembers every sound that started (when, where, what, how loud) and when it
// stopped. Tests and scenarios ask it questions such as "did the click start twice on the menu".
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace eng {

class SceneObject;

struct RecordedSound {
  VoiceId voice = 0;
  Handle object{};
  std::string object_path;
  std::string clip;
  float volume = 1.0f;
  float volume_scale = 1.0f;
  float listener_volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool one_shot = false;
  double game_time = 0.0;
  double real_time = 0.0;
  std::uint64_t frame = 0;
  bool playing = true;
  double stopped_real_time = -1.0;  // real time it stopped or ran out; -1 while it plays
};

class RecordingOutput final : public AudioOutput {
 public:
  void start(const VoiceStart& voice) override;
  void stop(VoiceId voice) override;
  void set_gain(VoiceId voice, float gain) override;
  void set_listener_volume(float volume) override { listener_ = volume; }
  void tick(double real_time) override { now_ = real_time; }
  void set_paused(bool paused) override { paused_ = paused; }

  // Every start, oldest first.
  [[nodiscard]] const std::vector<RecordedSound>& sounds() const noexcept { return sounds_; }
  // How many times `clip` started on the object at `object_path` ("Root/Child"); an empty path
  // counts every object, an empty clip every clip.
  [[nodiscard]] std::size_t count(std::string_view clip, std::string_view object_path = {}) const;
  // The same for one object, found by identity (survives renames).
  [[nodiscard]] std::size_t count(std::string_view clip, const SceneObject& object) const;
  // Sounds playing now (with the same filters).
  [[nodiscard]] std::size_t playing(std::string_view clip = {}, std::string_view object_path = {}) const;
  [[nodiscard]] const RecordedSound* last() const noexcept { return sounds_.empty() ? nullptr : &sounds_.back(); }
  [[nodiscard]] float listener_volume() const noexcept { return listener_; }
  [[nodiscard]] bool paused() const noexcept { return paused_; }
  void clear() { sounds_.clear(); }

 private:
  RecordedSound* find(VoiceId voice);
  std::vector<RecordedSound> sounds_;
  float listener_ = 1.0f;
  double now_ = 0.0;
  bool paused_ = false;
};

}  // namespace eng
