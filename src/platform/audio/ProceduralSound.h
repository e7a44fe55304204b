#pragma once
// Sounds described in a few lines of JSON (assets/sounds/<name>.json) and rendered to samples once.
// The vocabulary is in docs/audio.md: tone, chord, sweep, noise, sequence and mix, each with an
// envelope and a volume. Rendering is deterministic (noise takes a seed), so tests can compare.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class ProceduralSound {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kMinSampleRate = 8000;
  // Long enough for a piece of music; a 5-minute clip at the full rate is 53 MB of samples.
  static constexpr double kMaxSeconds = 300.0;

  // Renders a definition to mono samples. Empty on success, else the reason with the key it
  // concerns ("parts[1].envelope.attack: ..."). A mix at the top may take "rate" (8000 to 44100
  // samples a second; music rendered at half the rate takes half the memory and time), which
  // `sample_rate` returns; the first form is for definitions without one.
  [[nodiscard]] static std::string render(const nlohmann::json& definition, std::vector<float>& out);
  [[nodiscard]] static std::string render(const nlohmann::json& definition, std::vector<float>& out, int& sample_rate);
  // Frequency in Hz of a note name such as "A4", "C#5" or "Bb3"; 0 if it is not one.
  [[nodiscard]] static double note_frequency(const std::string& note);
};

}  // namespace eng
