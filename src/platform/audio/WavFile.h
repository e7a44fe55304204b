#pragma once
// Reading RIFF/WAVE files: 16-bit PCM, mono or stereo. Anything else is refused with a reason
// that says what the file holds, so a designer knows how to re-export it.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace eng {

class WavFile {
 public:
  struct Data {
    int sample_rate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved when stereo, in [-1, 1)
  };

  // Empty on success, else the reason (the caller adds the file name).
  [[nodiscard]] static std::string parse(std::span<const std::uint8_t> bytes, Data& out);
};

}  // namespace eng
