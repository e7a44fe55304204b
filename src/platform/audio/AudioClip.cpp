#include "platform/audio/AudioClip.h"

#include <utility>

namespace eng {

AudioClip::AudioClip(std::string name, int sample_rate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sample_rate_(sample_rate > 0 ? sample_rate : 44100),
      channels_(channels == 2 ? 2 : 1),
      samples_(std::move(samples)) {
  // A stereo clip with a stray half frame would read past its end while mixing.
  if (channels_ == 2 && samples_.size() % 2 != 0) samples_.pop_back();
}

}  // namespace eng
