#pragma once
// A sound ready to play: float samples in [-1, 1], interleaved when stereo. Clips are immutable once
// made and shared (the library keeps each one for the program's life, so the audio thread never
// drops the last reference to one).
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
 public:
  AudioClip(std::string name, int sample_rate, int channels, std::vector<float> samples);

  [[nodiscard]] const std::string& name() const noexcept { return name_; }
  [[nodiscard]] int sample_rate() const noexcept { return sample_rate_; }
  [[nodiscard]] int channels() const noexcept { return channels_; }
  [[nodiscard]] const std::vector<float>& samples() const noexcept { return samples_; }
  [[nodiscard]] std::size_t frames() const noexcept { return samples_.size() / static_cast<std::size_t>(channels_); }
  [[nodiscard]] double duration() const noexcept {
    return static_cast<double>(frames()) / static_cast<double>(sample_rate_);
  }

 private:
  std::string name_;
  int sample_rate_;
  int channels_;
  std::vector<float> samples_;
};

// What designer fields and play calls hold: null means "no clip".
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
